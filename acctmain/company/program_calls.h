#pragma once
// acctmain's side of the calls up into the program, from the toolkit
// (widgets/program_hooks.h) and from the books (books/company_calls.h):
// what it registers at its start.
#include "acctmain/books/company_calls.h"
#include "widgets/program_hooks.h"

namespace acctmain {

// acctmain's calls for the toolkit, without the shut-down after FatalError
// (ConstructGlobals adds that).
widgets::ProgramHooks ProgramHooksOfAcctmain();
// The company side's calls for the books below it.
CompanyCalls CompanyCallsOfAcctmain();

}  // namespace acctmain
