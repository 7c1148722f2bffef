/*
 * Shows a two-column report as a single pick list and turns the row picked there back into a group
 * index. PickTwoSided hands the list both columns' row types and the total line, and
 * GroupOfTwoSidedPick splits the answer at reply.Rows(). Both need the same reply, or the split
 * falls in the wrong place.
 */
#include "acctmain/books/report_two_sided.h"

#include "acctmain/books/report_run.h"
#include "widgets/list_picker.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {
constexpr int16_t kColumnWidth = 296;
constexpr int16_t kColumnGap = 3;

// A negative row or one past the end of the list gives -1, so a caller may pass a pick on
// unchecked.
int16_t Entry(const std::vector<int16_t>& list, int16_t row) {
  return row >= 0 && static_cast<std::size_t>(row) < list.size() ? list[static_cast<std::size_t>(row)] : -1;
}
}  // namespace

int16_t PickTwoSided(const TwoSidedReply& reply, int16_t bottom, uint8_t print, const char* printTextA,
                     int16_t reportType) {
  std::vector<const char*> rows = RowTexts(reply.lines);
  return PickFromList({1, 110, 678, bottom}, rows.data(), reply.Rows(),
                      {.topGap = 12,
                       .rowGap = 12,
                       .textXOffset = 5,
                       .title = reply.listTitle.c_str(),
                       .print = print,
                       .printTextA = printTextA,
                       .printTextB = "Empty",
                       .reportType = reportType,
                       .useRowTypes = 1,
                       .rowTypes1 = reply.leftTypes.data(),
                       .rowTypes2 = reply.rightTypes.data(),
                       .twoColumns = 1,
                       .columnWidth = kColumnWidth,
                       .columnGap = kColumnGap,
                       .totalLine = reply.totalLine.c_str()});
}

int16_t GroupOfTwoSidedPick(const TwoSidedReply& reply, int16_t pick) {
  // With 12 rows, pick 5 reads leftIndices[5] and pick 17 reads rightIndices[5].
  const int16_t m = reply.Rows();
  // The reply's second list is the left column's, its first the right's.
  return pick < m ? Entry(reply.leftIndices, pick) : Entry(reply.rightIndices, static_cast<int16_t>(pick - m));
}

}  // namespace acctmain
