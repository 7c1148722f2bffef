/*
 * Shows the balance sheet as a loop over two reports: the profit and loss result is worked out
 * first, without a list, and then goes into the balance sheet request. A picked row opens the
 * profit and loss account or a group, after which both reports are run again. A negative pick or a
 * failed report ends the loop.
 */
#include "acctmain/books/books.h"
#include "acctmain/books/report_run.h"
#include "acctmain/books/report_two_sided.h"
#include "acctmain/state/working_state.h"
#include "common/byte_codec.h"
#include "common/chart_block.h"
#include "common/child_commands.h"
#include "common/report_requests.h"
#include "widgets/key_wait.h"
#include "widgets/report_heading.h"
#include "widgets/screen_basics.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {

BalanceSheetRequest SheetRequest(double profitAndLossNet) {
  return {ChartBlockOfTables(1), balanceSheetSideFlag, profitAndLossNet, showPercentInBalanceSheet, balanceSheetScale};
}
}  // namespace

int16_t FetchBalanceSheet(int16_t& pickedGroup, int16_t& profitAndLossRow, double profitAndLossNet, uint8_t print,
                          double& result, uint8_t computeOnly, uint8_t& side, const WorkingDates& span) {
  result = 0;
  side = balanceSheetSideFlag;
  ByteWriter request;
  EncodeBalanceSheetRequest(request, SheetRequest(profitAndLossNet));
  const Result<std::vector<uint8_t>> bytes = RunReport(VobkCommand::kBalanceSheet, request.Data(), span);
  if (!bytes) return -1;
  ByteReader in(*bytes);
  const Result<TwoSidedReply> decoded = DecodeBalanceSheet(in, computeOnly != 0);
  if (!ReplyUsable(decoded)) return -1;
  const TwoSidedReply& reply = *decoded;
  result = reply.result;
  side = reply.side;
  // With computeOnly set, only result and side are filled; pickedGroup and profitAndLossRow keep
  // the caller's values. The 0 means success here, not row 0.
  if (computeOnly) return 0;
  profitAndLossRow = reply.profitAndLossRow;
  ReadHeadingsFrom(in.Position());
  const int16_t r = PickTwoSided(reply, 425, print, "Balance Sheet", kBalanceSheetList);
  if (r >= 0) pickedGroup = GroupOfTwoSidedPick(reply, r);
  return r;
}

int16_t ShowBalanceSheet(uint8_t print) {
  const int32_t logOuts = idleLogOutCount;
  int16_t group = -1, profitAndLossRow = -1;
  double net = 0, result = 0;
  uint8_t side = 0;
  bool made = false;
  int16_t r = -1;
  // Each pass takes the profit and loss result afresh: a drill-down may
  // have changed a voucher.
  for (uint8_t printNow = print;; printNow = 0) {
    // Success is told by made, not by the return value, which is -1 whenever nothing is shown.
    FetchProfitAndLossMade(group, net, 0, 0, 1, made);
    if (!made) {
      r = -1;
      break;
    }
    r = FetchBalanceSheet(group, profitAndLossRow, net, printNow, result, 0, side);
    if (r < 0) break;
    // If the reply puts profit and loss at row 7, a pick of 7 opens that account and another row
    // opens its group.
    if (r == profitAndLossRow) ShowProfitAndLoss(0);
    else BrowseGroup(group);
    if (CompanyClosedSince(logOuts)) return -1;
  }
  if (!CompanyClosedSince(logOuts)) ClearScreen(0);
  return r;
}

}  // namespace acctmain
