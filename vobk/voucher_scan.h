#pragma once
// One pass over the entries file that yields the vouchers the period readers
// yield, their records read in place (entries/entries_scan.h): the balances
// of every account and each list come from a single pass, and a list and
// the id of its row r come from the same walk. A pass that meets a damaged
// voucher stops the command (status 1) with the voucher's number and offset.
#include <cstdint>
#include <functional>

#include "common/packed_date.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "entries/entries_scan.h"
#include "entries/period_type.h"

namespace vobk {

struct VoucherFilter {
  uint8_t type = entries::kPeriodAll;
  int month = 0, year = 0;  // for kPeriodMonth
};

// The filter's test of a live record, with the working dates of the run.
class PreparedFilter {
 public:
  explicit PreparedFilter(const VoucherFilter& filter)
      : type_(filter.type),
        month_(filter.month),
        year_(filter.year),
        start_(entries::DateKey(common::periodStart)),
        current_(entries::DateKey(common::currentDate)) {}
  bool operator()(entries::RecordView r) const {
    const uint32_t key = r.Key();
    switch (type_) {
      case entries::kPeriodAll: return true;
      case entries::kPeriodBefore: return key < start_;
      case entries::kPeriodMonth:
        return (int{r.Month() == month_} & int{r.Year() == year_} & int{key <= current_}) != 0;
      case entries::kPeriodCurrentDate: return key == current_;
      default: return (key >= start_) & (key <= current_);
    }
  }

 private:
  uint8_t type_;
  int month_, year_;
  uint32_t start_, current_;
};

// Ends the command when the last pass met a damaged voucher.
void StopAtDamage(const entries::EntriesFileCursor& cursor);

// In file order: a record that is deleted or fails the filter is passed
// over; the first that passes starts a voucher, which follows its chain of
// more-records bits. `visit(const VoucherSpan&)` returns false to stop; the
// last voucher may come cut off by the end of the file (complete false).
// `each(RecordView)` sees every record of the file.
template <class Each, class Visit>
void ForEachVoucher(entries::EntriesFileCursor& cursor, const VoucherFilter& filter, Each&& each, Visit&& visit) {
  if (!entries::ScanVouchers(cursor, each, PreparedFilter(filter), visit)) StopAtDamage(cursor);
}
template <class Visit>
void ForEachVoucher(entries::EntriesFileCursor& cursor, const VoucherFilter& filter, Visit&& visit) {
  ForEachVoucher(
      cursor, filter, [](entries::RecordView) {}, visit);
}

using VoucherVisitor = std::function<bool(const entries::VoucherSpan&)>;

// The offset of the voucher a list shows in row `row` (from 0), from the
// walk that lists its rows; -1 when the walk yields fewer.
int32_t OffsetOfRow(int row, const std::function<void(const VoucherVisitor&)>& walk);

}  // namespace vobk
