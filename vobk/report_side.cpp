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

void WriteTwoSidedBody(ByteWriter& out, const ReportSide& left, const ReportSide& right, int nL, int nR,
                       const ReportLayout& layout, const std::string& trailing) {
  out.I16(static_cast<int16_t>(nR));
  out.I16(static_cast<int16_t>(nL));
  for (int i = 0; i < nR; ++i) out.I16(right.index[static_cast<std::size_t>(i)]);
  for (int i = 0; i < nL; ++i) out.I16(left.index[static_cast<std::size_t>(i)]);
  const int rows = left.Count();
  WriteReportLines(out, left.names, left.amounts, right.names, right.amounts, rows, layout, trailing);
  for (int i = 0; i < rows; ++i) {
    out.U8(left.type[static_cast<std::size_t>(i)]);
    out.U8(right.type[static_cast<std::size_t>(i)]);
  }
}

}  // namespace vobk
