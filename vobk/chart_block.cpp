/*
 * Refuses a request whose group index is out of range or whose chart has fewer than two accounts.
 */
#include "vobk/chart_block.h"

#include "vobk/posting_error.h"

using namespace common;

namespace vobk {

void CheckGroup(int index, int count, const char* what) {
  if (index < 0 || index >= count) RejectRequest(NoGroupText(what, index));
}

void CheckProfitAndLossAccount(const ChartBlock& block) {
  if (block.AccountCount() <= kProfitAndLossAccount) RejectRequest("Error: the chart has no P&L A/C");
}

}  // namespace vobk
