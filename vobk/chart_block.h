#pragma once
// vobk's checks on the chart block of a tree report's request (the block
// and its codec: common/chart_block.h).
#include "common/chart_block.h"

namespace vobk {

constexpr int kProfitAndLossAccount = 1;  // "P&L A/C", in "Primary"

// Refuses the request unless 0 <= index < count.
void CheckGroup(int index, int count, const char* what);
// Refuses the request when the block has no P&L A/C.
void CheckProfitAndLossAccount(const common::ChartBlock& block);

}  // namespace vobk
