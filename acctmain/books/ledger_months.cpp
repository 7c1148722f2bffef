/*
 * Shows an account month by month, as a list with a bar graph below it, and leads from a month to
 * its vouchers. SelectLedger picks an account and calls BrowseLedger, which alternates
 * ShowLedgerMonths with BrowseMonthVouchers on the row picked; a negative row ends that and brings
 * the account list back. Both loops compare against the log-out count taken on entry, so a company
 * closed inside a nested screen ends them.
 */
#include "acctmain/books/books.h"
#include "acctmain/books/report_run.h"
#include "acctmain/books/report_screens.h"
#include "acctmain/books/status_panel.h"
#include "acctmain/state/notice.h"
#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/child_commands.h"
#include "common/exits.h"
#include "common/keys_mouse.h"
#include "common/report_requests.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "widgets/fatal_error.h"
#include "widgets/key_wait.h"
#include "widgets/list_picker.h"
#include "widgets/message_box.h"
#include "widgets/report_heading.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {

constexpr int16_t kAccountOutOfRange = 320;

// The bars arrive as finished screen coordinates, so nothing is scaled here.
void DrawGraph(const LedgerMonthsReply& reply) {
  const HiddenMouseCursor hidden;
  gfx::SetColour(gfx::kMagenta);
  for (const LedgerBar& bar : reply.bars) {
    FillBar(bar.x, bar.topY, bar.centreX, bar.baseY, gfx::kBrown);
    HideMouseCursor();
    gfx::Line(bar.x, bar.baseY - 2, bar.x, bar.baseY + 2);
    gfx::OutTextXY(bar.x + 10, bar.baseY + 8, bar.label.c_str());
  }
  gfx::SetColour(gfx::kYellow);
  gfx::OutTextXY(20, 450, reply.scaleLine.c_str());
  gfx::Line(8, 420, 540, 420);
  gfx::Line(8, 360, 8, 460);
}

}  // namespace

// Returns the month row picked, or a negative value when the account is outside the chart, the
// report fails or the list ends without a pick.
int16_t ShowLedgerMonths(int16_t account, uint8_t print) {
  if (account < 0 || account >= accountTable.count) return -1;
  ByteWriter request;
  EncodeLedgerMonthsRequest(request, {account, accountTable.broughtForward[static_cast<std::size_t>(account)]});
  const Result<std::vector<uint8_t>> bytes = RunReport(VobkCommand::kLedgerMonths, request.Data());
  if (!bytes) return -1;
  ByteReader in(*bytes);
  const Result<LedgerMonthsReply> decoded = DecodeLedgerMonths(in);
  if (!ReplyUsable(decoded)) return -1;
  const LedgerMonthsReply& reply = *decoded;
  // A reply cut to the limit is still shown, after the notice.
  if (reply.cutToLimit) ShowNotice("Limit Of Maxyears");
  // The graph is for the screen only; a printing run hands just the list to PickFromList.
  if (!print) DrawGraph(reply);
  if (screenDirty == 1) DrawStatusPanel();
  ReadHeadingsFrom(in.Position());
  std::vector<const char*> rows = RowTexts(reply.lines);
  const int16_t r = PickFromList({8, 80, 540, 360}, rows.data(), static_cast<int16_t>(rows.size()),
                                 {.topGap = 13,
                                  .rowGap = 20,
                                  .textXOffset = 12,
                                  .titled = 1,
                                  .title = reply.title.c_str(),
                                  .saveBackground = 1,
                                  .drawTrail = 1,
                                  .print = print,
                                  .printTextA = reply.title.c_str(),
                                  .printTextB = accountTable.names[static_cast<std::size_t>(account)].c_str(),
                                  .reportType = kLedgerMonthsList,
                                  .totalLine = "Total Unknown"});
  // The list's rectangle ends at y = 360 and the axes and scale line lie below it, so the strip
  // down to 480 is blanked separately. This runs after a printing pass too.
  FillBar(8, 360, 540, 480, static_cast<int16_t>(gfx::BkColour()));
  return r;
}

void BrowseLedger(int16_t account, uint8_t print) {
  // An index outside the chart is fatal here, whereas ShowLedgerMonths just answers -1 for it.
  if (account < 0 || account >= accountTable.count) {
    FatalError(ErrorLine(kAccountOutOfRange, "Showing A Ledger",
                         "Account " + std::to_string(account) + " Is Not In The Chart"));
  }
  const int32_t logOuts = idleLogOutCount;
  // Only the first showing may print; printing answers -3 and ends it.
  int16_t r = ShowLedgerMonths(account, print);
  // Row 0 is a valid month, so the loop runs on r >= 0. Leaving the voucher list only comes back
  // to the months; leaving the months ends the browse.
  while (r >= 0) {
    BrowseMonthVouchers(account, r);
    if (CompanyClosedSince(logOuts)) return;
    r = ShowLedgerMonths(account, 0);
  }
}

int16_t SelectLedger(uint8_t print) {
  const int32_t logOuts = idleLogOutCount;
  for (;;) {
    const int16_t count = accountTable.count;
    std::vector<const char*> names;
    // Item i is account i, so the row picked goes on as the account index without an offset.
    for (int16_t i = 0; i < count; ++i) names.push_back(accountTable.names[static_cast<std::size_t>(i)].c_str());
    const int16_t r = PickFromList({300, 95, 510, 440}, names.data(), count,
                                   {.topGap = 15,
                                    .rowGap = 12,
                                    .textXOffset = 15,
                                    .titled = 1,
                                    .title = "Select Ledger",
                                    .saveBackground = 1,
                                    .sorted = 1,
                                    .drawTrail = 1});
    if (r < 0) return r;
    BrowseLedger(r, print);
    if (CompanyClosedSince(logOuts)) return -1;
  }
}

}  // namespace acctmain
