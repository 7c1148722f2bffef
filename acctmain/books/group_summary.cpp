/*
 * Shows group summaries fetched through RunReport and walks the group tree from them.
 * ShowGroupSummary asks for one group's rows and tells which group or account was picked.
 * BrowseGroup loops on it, keeps the groups left behind on an IndexStack and hands a picked
 * account to BrowseLedger, while SelectGroupSummary puts a list of groups in front. A negative
 * result travels outward as left or failed, and the log-out count taken on entry tells the loops
 * whether the company was closed in a nested screen.
 */
#include "acctmain/books/books.h"
#include "acctmain/books/index_stack.h"
#include "acctmain/books/report_run.h"
#include "acctmain/books/report_screens.h"
#include "acctmain/state/notice.h"
#include "acctmain/state/working_state.h"
#include "common/byte_codec.h"
#include "common/chart_block.h"
#include "common/chart_tables.h"
#include "common/child_commands.h"
#include "common/report_requests.h"
#include "widgets/key_wait.h"
#include "widgets/list_picker.h"
#include "widgets/report_heading.h"
#include "widgets/screen_basics.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {

bool IsGroupOfChart(int16_t group) { return group >= 0 && group < groupTable.count; }
}  // namespace

// picked and isGroup are written only when a row is chosen; on a negative return both keep the
// caller's values.
int16_t ShowGroupSummary(int16_t group, int16_t& picked, uint8_t& isGroup) {
  if (!IsGroupOfChart(group)) return -1;
  ByteWriter request;
  EncodeGroupSummaryRequest(request, {ChartBlockOfTables(group), showPercentInGroupSummary, groupSummaryScale});
  const Result<std::vector<uint8_t>> bytes = RunReport(VobkCommand::kGroupSummary, request.Data());
  if (!bytes) return -1;
  ByteReader in(*bytes);
  const Result<GroupSummaryReply> decoded = DecodeGroupSummary(in, groupTable.count, accountTable.count);
  if (!ReplyUsable(decoded)) return -1;
  const GroupSummaryReply& reply = *decoded;
  // The headings lie in the same bytes behind the reply, so they are read from where the decoder
  // stopped.
  ReadHeadingsFrom(in.Position());
  std::vector<const char*> rows = RowTexts(reply.lines);
  const int16_t r = PickFromList({1, 110, 678, 412}, rows.data(), static_cast<int16_t>(rows.size()),
                                 {.topGap = 12,
                                  .rowGap = 12,
                                  .textXOffset = 5,
                                  .titled = 1,
                                  .title = reply.listTitle.c_str(),
                                  .printTextA = groupTable.names[static_cast<std::size_t>(group)].c_str(),
                                  .printTextB = "Group Summary",
                                  .reportType = kGroupSummaryList,
                                  .totalLine = reply.totalLine.c_str()});
  if (r < 0) return r;
  const std::size_t row = static_cast<std::size_t>(r);
  // The rows list the groups first and the accounts after them: with 3 groups, row 2 is groups[2]
  // and row 4 is accounts[1].
  isGroup = row < reply.groups.size();
  picked = isGroup ? reply.groups[row] : reply.accounts[row - reply.groups.size()];
  return r;
}

void BrowseGroup(int16_t group) {
  if (!IsGroupOfChart(group)) {
    ShowNotice("Report Does Not Fit Chart");
    return;
  }
  const int32_t logOuts = idleLogOutCount;
  IndexStack stack;
  IndexStack::Create(&stack);
  int16_t current = group, picked = 0;
  uint8_t isGroup = 0;
  bool reopen = false;
  int16_t r = ShowGroupSummary(current, picked, isGroup);
  if (r < 0) return;
  // Each pass acts on picked and isGroup as the previous pass left them. reopen marks a summary
  // shown again, for which nothing may be pushed.
  for (;;) {
    if (CompanyClosedSince(logOuts)) return;
    if (r < 0) {
      // Esc: back to the summary the user came from.
      if (stack.IsEmpty()) return;
      // The popped group is presented as if it had been picked, and the next pass opens it; r = 0
      // only keeps that pass out of this branch.
      picked = stack.Pop();
      isGroup = 1;
      reopen = true;
      r = 0;
    } else if (isGroup) {
      if (!reopen) {
        // A group met again on the way down (a cycle in a damaged tree) is
        // where the way back leads from, as if the user had gone up to it.
        const int16_t seen = stack.Find(picked);
        // With 5 and 9 on the stack and 12 on show, picking 5 cuts at position 0. The stack is
        // then empty, so Esc from 5 ends the browse.
        if (seen >= 0) stack.CutTo(seen);
        else if (picked != current) stack.Push(current);
      }
      reopen = false;
      current = picked;
      r = ShowGroupSummary(current, picked, isGroup);
    } else {
      BrowseLedger(picked, 0);
      // The same summary again, without a second push.
      picked = current;
      isGroup = 1;
      r = 1;
      reopen = true;
    }
  }
}

int16_t SelectGroupSummary() {
  const int32_t logOuts = idleLogOutCount;
  for (;;) {
    ClearScreen(1);
    // Group 0 is left out of the list, hence the + 1 below that turns a row into a group: row 0 is
    // group 1.
    const int16_t count = groupTable.count > 1 ? static_cast<int16_t>(groupTable.count - 1) : 0;
    std::vector<const char*> names;
    for (int16_t i = 1; i <= count; ++i) names.push_back(groupTable.names[static_cast<std::size_t>(i)].c_str());
    const int16_t r = PickFromList({206, 73, 460, 456}, names.data(), count,
                                   {.topGap = 15,
                                    .rowGap = 12,
                                    .textXOffset = 15,
                                    .titled = 1,
                                    .title = "Select Group",
                                    .sorted = 1,
                                    .drawTrail = 1});
    if (r < 0) return r;
    BrowseGroup(static_cast<int16_t>(r + 1));
    if (CompanyClosedSince(logOuts)) return -1;
  }
}

}  // namespace acctmain
