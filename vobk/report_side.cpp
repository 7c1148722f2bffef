/*
 * Builds a report column row by row and puts two finished columns into a reply. Add grows all four
 * vectors together, so one index means the same row in each.
 */
#include "vobk/report_side.h"

using namespace common;

namespace vobk {

void ReportSide::Add(const std::string& name, const std::string& amount, int16_t groupIndex, uint8_t rowType) {
  names.push_back(name);
  amounts.push_back(amount);
  index.push_back(groupIndex);
  type.push_back(rowType);
}

void ReportSide::FillTo(int rows, uint8_t rowType) {
  while (Count() < rows) Add(" ", " ", 0, rowType);
}

// Both sides must have equal row counts, since left.Count() also drives the reading of the right
// side. nL and nR may be smaller, which keeps filler rows out of the index lists.
void FillTwoSidedBody(TwoSidedReply& reply, const ReportSide& left, const ReportSide& right, int nL, int nR,
                      const ReportLayout& layout, const std::string& listTitle) {
  reply.rightIndices.assign(right.index.begin(), right.index.begin() + nR);
  reply.leftIndices.assign(left.index.begin(), left.index.begin() + nL);
  reply.lines = ReportLineTexts(left.names, left.amounts, right.names, right.amounts, left.Count(), layout);
  reply.listTitle = listTitle;
  reply.leftTypes = left.type;
  reply.rightTypes = right.type;
}

}  // namespace vobk
