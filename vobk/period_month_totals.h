#pragma once
// The month totals the tree reports need, read straight from the entries
// file's bytes: of each record only the flags, the date and the amount are
// looked at. The totals equal CollectAccountMonthTotals(kPeriodToDate, ...)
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
// its lines; a voucher cut off by the end of the file does not count. The
// file is read `chunkRecords` records at a time and rewound afterwards.
std::vector<MonthTotals> CollectPeriodMonthTotals(entries::EntriesFileCursor& cursor, int accountCount,
                                                  std::size_t chunkRecords = 1489);

}  // namespace vobk
