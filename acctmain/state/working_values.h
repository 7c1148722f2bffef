#pragma once
// Operations on acctmain's working values below any screen: the working
// date read from a company's text, the chart back to its built-in part,
// acctmain's fresh voucher line, and the nature of an account's group.
#include "common/packed_date.h"
#include "entries/entry_line.h"

namespace acctmain {

// Reads "dd-mm-yyyy" (day and month masked, no length check) into the
// date; currentEntryLine takes the working date from before the call.
void ParseFullDateText(common::PackedDate& date, const char* text);
// The chart back to its built-in part, the working date today, the key
// panel off.
void ResetChart();

// acctmain's line: empty text, debit, account 0 (bit 15 kept), the working
// date, no next line; amount and voucher number untouched.
entries::EntryLine* EntryLine_Create(entries::EntryLine* storage);

// Whether an account's group lies under an income or expense top group.
bool IsIncomeOrExpenseAccount(int account);

}  // namespace acctmain
