#pragma once
// The working dates of the open company: the period, the working date, the
// balances at the period's start, and the two dialogs that change them.
#include <cstdint>

#include "common/company_record.h"
#include "common/packed_date.h"

namespace acctmain {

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

}  // namespace acctmain
