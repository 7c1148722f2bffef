#pragma once
// The heading bar above a report list and its total line below.
#include <cstdint>

namespace widgets {

// Report kinds of the list picker: the print kinds 1-5 and two more.
enum PickerReportType : int16_t {
  kPlainList = 0,
  kBalanceSheetList = 1,
  kProfitAndLossList = 2,
  kLedgerMonthsList = 3,
  kTrialBalanceList = 4,
  kDayBookList = 5,
  kGroupSummaryList = 7,
};

// 0 and 3 have no heading.
inline bool HasReportHeading(int16_t reportType) { return reportType != kPlainList && reportType != kLedgerMonthsList; }

// The screen with the title bar, the two heading lines on a blue bar above
// the list, and (but for the day book) the total line between a rule and a
// double rule under it.
void DrawReportHeading(int16_t reportType, const char* totalLine, int16_t listTop, int16_t listBottom,
                       const char* heading1, const char* heading2);

}  // namespace widgets
