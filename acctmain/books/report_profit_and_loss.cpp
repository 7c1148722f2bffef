/*
 * Makes the profit and loss account, either for its net result alone or as a two-sided list to
 * pick a group from. The balance sheet uses the first way and reads made to learn whether the
 * figure holds. ShowProfitAndLoss uses the second, opening the picked group and running the report
 * again until the pick is negative.
 */
#include "acctmain/books/books.h"
#include "acctmain/books/report_run.h"
#include "acctmain/books/report_two_sided.h"
#include "acctmain/books/saved_balances.h"
#include "common/byte_codec.h"
#include "common/chart_block.h"
#include "common/child_commands.h"
#include "common/report_requests.h"
#include "widgets/key_wait.h"
#include "widgets/report_heading.h"

using namespace common;
using namespace widgets;

namespace acctmain {

int16_t FetchProfitAndLossMade(int16_t& pickedGroup, double& netResult, uint8_t show, uint8_t print, uint8_t park,
                               bool& made, const WorkingDates& span) {
  made = false;
  netResult = 0;
  ParkedBalances parked;
  // Has to precede the request, which is built from the tables; parked then lives until this
  // method returns.
  if (park) parked.Park(kBalanceSheetParkFile);
  ByteWriter request;
  EncodeChartBlock(request, ChartBlockOfTables(1));
  const Result<std::vector<uint8_t>> bytes = RunReport(VobkCommand::kProfitAndLoss, request.Data(), span);
  if (!bytes) return -1;
  ByteReader in(*bytes);
  const Result<TwoSidedReply> decoded = DecodeProfitAndLoss(in);
  if (!ReplyUsable(decoded)) return -1;
  const TwoSidedReply& reply = *decoded;
  made = true;
  netResult = reply.netResult;
  if (!show) return -1;
  ReadHeadingsFrom(in.Position());
  const int16_t r = PickTwoSided(reply, 412, print, "Profit And Loss Account", kProfitAndLossList);
  if (r < 0) return r;
  pickedGroup = GroupOfTwoSidedPick(reply, r);
  const int16_t m = reply.Rows();
  // With 10 rows, a pick of 4 returns 4 and a pick of 12 returns 3, so the value does not tell the
  // two sides apart. Callers go by pickedGroup.
  return r < m ? r : static_cast<int16_t>(r - m + 1);
}

int16_t FetchProfitAndLoss(int16_t& pickedGroup, double& netResult, uint8_t show, uint8_t print, uint8_t park,
                           const WorkingDates& span) {
  bool made = false;
  return FetchProfitAndLossMade(pickedGroup, netResult, show, print, park, made, span);
}

int16_t ShowProfitAndLoss(uint8_t print) {
  const int32_t logOuts = idleLogOutCount;
  ParkedBalances parked;
  parked.Park(kProfitAndLossParkFile);
  int16_t group = -1;
  double net = 0;
  // The park argument is 0 in both fetches because the balances are already parked above, once for
  // the whole loop.
  int16_t r = FetchProfitAndLoss(group, net, 1, print, 0);
  while (r >= 0) {
    BrowseGroup(group);
    if (CompanyClosedSince(logOuts)) return -1;
    r = FetchProfitAndLoss(group, net, 1, 0, 0);
  }
  return r;
}

}  // namespace acctmain
