#pragma once
// One pass over the entries file that yields the vouchers the period readers
// yield, with their records in a plain array: the balances of every account
// and each list come from a single pass, and a list and the id of its row r
// come from the same walk.
#include <cstdint>
#include <functional>
#include <vector>

#include "entries/entries_file.h"
#include "entries/entry_record.h"
#include "entries/period_type.h"

namespace vobk {

struct VoucherFilter {
  uint8_t type = entries::kPeriodAll;
  int month = 0, year = 0;  // for kPeriodMonth
  // Whether a live record passes, with the working dates of the run.
  bool Passes(const entries::EntryRecord& record) const;
};

struct ScannedVoucher {
  int32_t offset = 0;
  std::vector<entries::EntryRecord> records;
  bool complete = true;  // false when the end of the file cut the voucher off
};

using VoucherVisitor = std::function<bool(const ScannedVoucher&)>;

// In file order: a record that is deleted or fails the filter is passed
// over; the first that passes starts a voucher, which follows its chain of
// more-records bits. The visitor returns false to stop. The file is rewound
// before and after.
void ForEachVoucher(entries::EntriesFileCursor& cursor, const VoucherFilter& filter, const VoucherVisitor& visit);

// The offset of the voucher a list shows in row `row` (from 0), from the
// walk that lists its rows; -1 when the walk yields fewer.
int32_t OffsetOfRow(int row, const std::function<void(const VoucherVisitor&)>& walk);

}  // namespace vobk
