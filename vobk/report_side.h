#pragma once
// One column of a two-sided report (profit and loss account, balance
// sheet): per row its name, amount text, group index and list row type.
#include <cstdint>
#include <string>
#include <vector>

#include "common/report_replies.h"
#include "vobk/report_lines.h"

namespace vobk {

struct ReportSide {
  ReportColumn names;
  ReportColumn amounts;
  std::vector<int16_t> index;  // a group row's group; other rows carry no meaning
  std::vector<uint8_t> type;

  int Count() const { return static_cast<int>(names.size()); }
  void Add(const std::string& name, const std::string& amount, int16_t groupIndex = 0, uint8_t rowType = 1);
  // Adds rows of the given texts and type until the side has `rows` rows.
  void FillTo(int rows, uint8_t rowType);
};

// The common body of both replies: the right and the left index lists (nR
// and nL entries), the M rows as four-column lines, the list title, and
// per row the left and the right row type.
void FillTwoSidedBody(common::TwoSidedReply& reply, const ReportSide& left, const ReportSide& right, int nL, int nR,
                      const ReportLayout& layout, const std::string& listTitle);

}  // namespace vobk
