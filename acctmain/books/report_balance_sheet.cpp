#include "acctmain/books/books.h"
#include "acctmain/books/report_run.h"
#include "acctmain/books/report_two_sided.h"
#include "acctmain/company/working_state.h"
#include "common/byte_codec.h"
#include "widgets/key_wait.h"
#include "widgets/report_heading.h"
#include "widgets/screen_basics.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {
constexpr int16_t kBalanceSheetCommand = 19;

// The fields after the ChartBlock.
std::vector<uint8_t> BalanceSheetFields(double profitAndLossNet) {
  ByteWriter out;
  out.U8(balanceSheetSideFlag);
  out.F64(profitAndLossNet);
  out.U8(showPercentInBalanceSheet);
  out.U32(balanceSheetScale);
  return out.Data();
}
}  // namespace

int16_t FetchBalanceSheet(int16_t& pickedGroup, int16_t& profitAndLossRow, double profitAndLossNet, uint8_t print,
                          double& result, uint8_t computeOnly, uint8_t& side) {
  result = 0;
  side = balanceSheetSideFlag;
  std::vector<uint8_t> bytes;
  if (!RunChartReport(kBalanceSheetCommand, 1, BalanceSheetFields(profitAndLossNet), bytes)) return -1;
  ByteReader in(bytes);
  TwoSidedReply reply;
  if (!ReplyUsable(DecodeBalanceSheetResult(in, reply))) return -1;
  result = reply.result;
  side = reply.side;
  if (computeOnly) return 0;
  if (!ReplyUsable(DecodeBalanceSheetRows(in, reply))) return -1;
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
    FetchProfitAndLossMade(group, net, 0, 0, 1, made);
    if (!made) {
      r = -1;
      break;
    }
    r = FetchBalanceSheet(group, profitAndLossRow, net, printNow, result, 0, side);
    if (r < 0) break;
    if (r == profitAndLossRow)
      ShowProfitAndLoss(0);
    else
      BrowseGroup(group);
    if (CompanyClosedSince(logOuts)) return -1;
  }
  if (!CompanyClosedSince(logOuts)) ClearScreen(0);
  return r;
}

}  // namespace acctmain
