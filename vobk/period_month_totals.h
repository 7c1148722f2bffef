#pragma once
// The month totals the tree reports need, from one pass that reads the
// records in place (entries/entries_scan.h): of each record only the flags,
// the date and the amount are looked at. The totals equal CollectAccountMonthTotals(kPeriodToDate, ...)
// bit for bit: the same vouchers, the same lines, the same order of
// additions.
#include <cstddef>
#include <vector>

#include "entries/entries_file.h"
#include "vobk/account_balance.h"

namespace vobk {

// Every account's debit and credit totals per calendar month over the
// vouchers from periodStart to currentDate, for accounts 0 .. accountCount
// - 1. A voucher whose first live record lies in the period counts with all
// its lines; a voucher cut off by the end of the file does not count; a
// damaged voucher stops the command. The pass's buffer starts at
// `chunkRecords` records (and grows for a longer voucher).
std::vector<MonthTotals> CollectPeriodMonthTotals(entries::EntriesFileCursor& cursor, int accountCount,
                                                  std::size_t chunkRecords = 2979);

}  // namespace vobk
