#pragma once
// The posting program's main routine: GLBFILE and the exchange file read,
// one command run, exit status 0 when its reply is complete and 1 after any
// error it reported.
#include <string>

#include "common/glbfile.h"
#include "vobk/posting_context.h"

namespace vobk {

int RunPostingProgram();

// Takes the rest of the run's header (its working dates are taken when it
// is read): the books-begin date, the account names and the company name. False with a message when the
// books-begin text is no date.
bool TakeGlbFile(const common::GlbFile& glb, PostingContext& context, std::string& error);

// Runs the command of the context; codes without a command do nothing.
void DispatchCommand(PostingContext& context);

// Command 15: the voucher query program, started from the program folder.
void RunVoucherQuery(PostingContext& context);

}  // namespace vobk
