/*
 * Answers a request for one group of the chart with a debit and credit listing of its sub-groups
 * and accounts. The request is decoded and its group index checked, then period balances are
 * computed and rolled up. The rows built from them supply the totals, percentages, report lines
 * and headings of a single reply. The rows' figures are all divided by one scale.
 */
#include "vobk/reports.h"

#include "common/amount_text.h"
#include "common/byte_codec.h"
#include "common/report_replies.h"
#include "common/report_requests.h"
#include "common/working_dates.h"
#include "vobk/chart_block.h"
#include "vobk/exchange_request.h"
#include "vobk/report_lines.h"
#include "vobk/roll_up.h"

using namespace common;

namespace vobk {

namespace {

const char* const kSummaryListTitle = "Particulars                             Debit           Credit";

// The group's sub-groups with their roll-up, then its own accounts with
// their closing balances, all divided by the scale.
DebitCreditRows SummaryRows(const ChartBlock& block, const GroupRollUp& rollUp, const PeriodBalances& balances,
                            const PostingContext& context, int g, uint32_t scale) {
  DebitCreditRows rows;
  for (int s : rollUp.Subgroups(g)) {
    const GroupTotals t = rollUp.Totals(s);
    // Both sides are passed on rather than a net: debit 500 and credit 300 give 500 and 300, not
    // 200.
    rows.AddBoth(block.groups[static_cast<std::size_t>(s)].name + " (G)", t.debit / scale, t.credit / scale, 12);
  }
  for (int a : rollUp.Accounts(g)) {
    const double x = balances.closing[static_cast<std::size_t>(a)] / scale;
    // The rounded balance picks the side, so a tiny remainder below zero still counts as debit. At
    // scale 1000 a closing balance of -2500 makes x -2.5, listed as 2.5 on the credit side.
    const bool debit = RoundedAmount(x) >= 0;
    rows.AddOneSide(context.AccountName(a) + " (A)", debit, debit ? x : -x, AmountText(debit ? x : -x, 12));
  }
  return rows;
}

// The total line and the two headings.
void AddSummaryTexts(GroupSummaryReply& reply, const DebitCreditRows& rows, bool percent, uint32_t scale,
                     const std::string& groupName, const std::string& companyName) {
  const std::string t1 = TotalText(rows.debitTotal), t2 = TotalText(rows.creditTotal);
  if (percent) {
    std::string total =
        FormatText("  GrandTotal                           %12.12s 100     %12.12s 100", t1.c_str(), t2.c_str());
    // Index 55 is the blank right after the first 100: 39 characters of label, 12 of amount and 4
    // of " 100".
    total[55] = '%';
    reply.totalLine = total + "%";
  } else {
    reply.totalLine =
        FormatText(" GrandTotal                                 %12.12s    %12.12s", t1.c_str(), t2.c_str());
  }
  reply.headings.push_back(FormatText("Group Summary  For %d-%d-%d - %d-%d-%d      %*.*s", periodStart.day,
                                      periodStart.month, periodStart.year, periodEnd.day, periodEnd.month,
                                      periodEnd.year, 26, 26, companyName.c_str()));
  if (scale == 1) reply.headings.push_back(FormatText("  %-*.*s         Closing Balances", 40, 40, groupName.c_str()));
  else
    reply.headings.push_back(
        FormatText("  %-*.*s %s         Closing Balances", 30, 30, groupName.c_str(), FormatScaleLabel(scale).c_str()));
}

}  // namespace

void SendGroupSummary(PostingContext& context) {
  ByteReader in(context.request);
  const GroupSummaryRequest request = AcceptRequest(DecodeGroupSummaryRequest(in, context.AccountCount()));
  const ChartBlock& block = request.chart;
  const bool percent = request.percent != 0;
  const uint32_t scale = ReportScale(request.scale);
  const int g = block.groupIndex;
  // Must come before the roll-up is asked about g, and before g indexes block.groups for the
  // heading.
  CheckGroup(g, block.GroupCount(), "group");
  const PeriodBalances balances = ComputePeriodBalances(block);
  const GroupRollUp rollUp(block, balances.closing);

  DebitCreditRows rows = SummaryRows(block, rollUp, balances, context, g, scale);
  const int amountWidth = percent ? 18 : 12;
  // The percentages change the amount texts in place, so this has to run before ReportLineTexts
  // joins them into lines.
  if (percent) {
    for (std::string& text : rows.debits) AppendPercent(text, amountWidth, rows.debitTotal, true);
    for (std::string& text : rows.credits) AppendPercent(text, amountWidth, rows.creditTotal, true);
  }

  GroupSummaryReply reply;
  // Same order as SummaryRows: with 3 sub-groups, rows 0 to 2 match groups and row 3 matches
  // accounts[0].
  for (int s : rollUp.Subgroups(g)) reply.groups.push_back(static_cast<int16_t>(s));
  for (int a : rollUp.Accounts(g)) reply.accounts.push_back(static_cast<int16_t>(a));
  ReportLayout layout;
  layout.widths[0] = percent ? 33 : 39;
  layout.widths[1] = amountWidth;
  layout.widths[2] = amountWidth;
  layout.kind = kGroupSummaryKind;
  layout.percentOption = percent;
  reply.lines = ReportLineTexts(rows.names, rows.debits, rows.credits, {}, rows.Count(), layout);
  reply.listTitle = kSummaryListTitle;
  AddSummaryTexts(reply, rows, percent, scale, block.groups[static_cast<std::size_t>(g)].name, context.companyName);
  WriteReply(EncodeGroupSummary, reply);
}

}  // namespace vobk
