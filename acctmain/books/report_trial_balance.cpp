/*
 * Makes the trial balance in one vobk run, lists it and opens the group behind the picked row. The
 * picked row is also the return value, which tells the browse loop to run the report again, so
 * changes made below a group appear in the next list. A negative value or an idle log-out ends the
 * loop.
 */
#include "acctmain/books/books.h"
#include "acctmain/books/report_run.h"
#include "common/byte_codec.h"
#include "common/chart_block.h"
#include "common/child_commands.h"
#include "common/report_requests.h"
#include "widgets/key_wait.h"
#include "widgets/list_picker.h"
#include "widgets/report_heading.h"

using namespace common;
using namespace widgets;

namespace acctmain {

int16_t ShowTrialBalance(uint8_t print) {
  ByteWriter request;
  EncodeChartBlock(request, ChartBlockOfTables(1));
  const Result<std::vector<uint8_t>> bytes = RunReport(VobkCommand::kTrialBalance, request.Data());
  if (!bytes) return -1;
  ByteReader in(*bytes);
  const Result<TrialBalanceReply> decoded = DecodeTrialBalance(in);
  if (!ReplyUsable(decoded)) return -1;
  const TrialBalanceReply& reply = *decoded;
  ReadHeadingsFrom(in.Position());
  // rows, the title and the total line all point into reply, which stays alive until this method
  // returns.
  std::vector<const char*> rows = RowTexts(reply.lines);
  const int16_t r = PickFromList({1, 110, 678, 412}, rows.data(), static_cast<int16_t>(rows.size()),
                                 {.topGap = 12,
                                  .rowGap = 12,
                                  .textXOffset = 5,
                                  .titled = 1,
                                  .title = reply.listTitle.c_str(),
                                  .print = print,
                                  .printTextA = "Trial Balance",
                                  .printTextB = "Empty",
                                  .reportType = kTrialBalanceList,
                                  .useRowTypes = 1,
                                  .rowTypes1 = reply.types.data(),
                                  .rowTypes2 = reply.types.data(),
                                  .totalLine = reply.totalLine.c_str()});
  // Rows past the end of groups open nothing: with 6 groups, row 5 opens one and row 6 does not,
  // yet 6 is still returned and the list comes up again.
  if (r >= 0 && static_cast<std::size_t>(r) < reply.groups.size())
    BrowseGroup(reply.groups[static_cast<std::size_t>(r)]);
  return r;
}

void BrowseTrialBalance(uint8_t print) {
  const int32_t logOuts = idleLogOutCount;
  // Just this first showing can print; the repeats pass 0.
  int16_t r = ShowTrialBalance(print);
  while (r >= 0 && !CompanyClosedSince(logOuts)) r = ShowTrialBalance(0);
}

}  // namespace acctmain
