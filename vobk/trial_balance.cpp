/*
 * Answers the trial balance request: it decodes the chart block, computes the closing balances,
 * rolls them up to the top-level groups and lays out the reply's lines, totals and headings.
 * TrialBalanceRows fills the reply's types and groups alongside the rows it returns, so the three
 * stay parallel with one entry per row. The balances must outlive the roll-up, which reads them by
 * reference.
 */
#include "vobk/reports.h"

#include "common/amount_text.h"
#include "common/byte_codec.h"
#include "common/report_replies.h"
#include "common/working_dates.h"
#include "vobk/chart_block.h"
#include "vobk/exchange_request.h"
#include "vobk/opening_balances.h"
#include "vobk/report_lines.h"
#include "vobk/roll_up.h"

using namespace common;

namespace vobk {

namespace {

const char* const kBalanceListTitle = "     Particulars                                   Debit      Credit";

// The top-level groups that have a balance (type 1, with their index), the
// P&L A/C row and the opening difference (type 2).
DebitCreditRows TrialBalanceRows(const ChartBlock& block, const GroupRollUp& rollUp, const PeriodBalances& balances,
                                 int accountCount, TrialBalanceReply& reply) {
  DebitCreditRows rows;
  for (int g : TopLevelGroups(block)) {
    const GroupTotals t = rollUp.Totals(g);
    // Each side is tested by itself, so a group with debit 300 and credit 300 still gets its row.
    // A skipped group's unrounded remainders stay out of the grand totals too.
    if (RoundedAmount(t.debit) == 0 && RoundedAmount(t.credit) == 0) continue;
    rows.AddBoth(block.groups[static_cast<std::size_t>(g)].name, t.debit, t.credit, 16);
    reply.types.push_back(1);
    reply.groups.push_back(static_cast<int16_t>(g));
  }
  const double x = balances.closing[kProfitAndLossAccount];
  // The side follows the rounded balance: a tiny negative that rounds to zero stays on the debit
  // side, while -250 becomes a credit of 250.
  const bool debit = !(RoundedAmount(x) < 0);
  rows.AddOneSide("P&L Account", debit, debit ? x : -x, RoundedAmountText(debit ? x : -x, 15));
  const double d = SumOpeningBalances(accountCount);
  // The opposite side to the row above, so that this row offsets the sum: 100 is shown as a
  // credit, -100 as a debit of 100.
  const bool credit = RoundedAmount(d) >= 0;
  rows.AddOneSide("Opn Bal Diff", !credit, credit ? d : -d, RoundedAmountText(credit ? d : -d, 15));
  // The entries for the two rows just added; another fixed row needs its own entry here.
  for (int i = 0; i < 2; ++i) {
    reply.types.push_back(2);
    reply.groups.push_back(0);
  }
  return rows;
}

}  // namespace

void SendTrialBalance(PostingContext& context) {
  ByteReader in(context.request);
  const ChartBlock block = AcceptRequest(DecodeChartBlock(in, context.AccountCount()));
  CheckProfitAndLossAccount(block);
  const PeriodBalances balances = ComputePeriodBalances(block);
  const GroupRollUp rollUp(block, balances.closing);

  TrialBalanceReply reply;
  const DebitCreditRows rows = TrialBalanceRows(block, rollUp, balances, context.AccountCount(), reply);
  ReportLayout layout;
  layout.widths[0] = 40;
  layout.widths[1] = 15;
  layout.widths[2] = 15;
  layout.kind = kTrialBalanceKind;
  reply.lines = ReportLineTexts(rows.names, rows.debits, rows.credits, {}, rows.Count(), layout);
  reply.listTitle = kBalanceListTitle;
  reply.totalLine = FormatText("GrandTotal                                      %12.12s     %12.12s",
                               TotalText(rows.debitTotal).c_str(), TotalText(rows.creditTotal).c_str());
  // The two 34s are width and precision: the company name is padded or cut to 34 characters.
  reply.headings = {
      FormatText("  Trial Balance For %d-%d-%d - %d-%d-%d         %-*.*s", periodStart.day, periodStart.month,
                 periodStart.year, periodEnd.day, periodEnd.month, periodEnd.year, 34, 34, context.companyName.c_str()),
      "                                                      Closing Balances"};
  WriteReply(EncodeTrialBalance, reply);
}

}  // namespace vobk
