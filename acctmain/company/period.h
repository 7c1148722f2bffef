#pragma once
// The working dates of the open company: the period, the working date, the
// balances at the period's start, and the two dialogs that change them.
#include <cstdint>

#include "common/company_record.h"
#include "common/packed_date.h"
#include "entries/entry_line.h"

namespace acctmain {

// Reads "dd-mm-yyyy" (day and month masked, no length check) into the
// date; currentEntryLine takes the working date from before the call.
void ParseFullDateText(common::PackedDate& date, const char* text);
// The chart back to its built-in part, the working date today, the key
// panel off.
void ResetChart();
// The record becomes the active company with its default period; 0, or -4
// when the balances could not be made (a vobk run failed: damaged books),
// and the company must not open.
int16_t ApplyCompany(const common::CompanyRecord& record);
// Books-begin to 31 December of that year, then the balances; false as
// LoadPeriodBalances.
bool SetDefaultPeriod(const char* booksBeginText);
// Brought-forward balances, next voucher number and side flag of the
// period; false when a vobk run failed (its message stands) and nothing of
// its reply was taken.
bool LoadPeriodBalances();
// The "Date" and "Period" dialogs.
void EditCurrentDate();
void EditPeriod(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// acctmain's line: empty text, debit, account 0 (bit 15 kept), the working
// date, no next line; amount and voucher number untouched.
entries::EntryLine* EntryLine_Create(entries::EntryLine* storage);

// Whether an account's group lies under an income or expense top group.
bool IsIncomeOrExpenseAccount(int account);

}  // namespace acctmain
