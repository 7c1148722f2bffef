#include "vobk/reports.h"

#include "common/working_dates.h"
#include "common/amount_text.h"
#include "vobk/chart_block.h"
#include "vobk/opening_balances.h"
#include "vobk/report_lines.h"
#include "vobk/roll_up.h"

using namespace common;

namespace vobk {

namespace {

const char* const kListTitle = "     Particulars                                   Debit      Credit";

}  // namespace

void SendTrialBalance(PostingContext& context) {
  RequestReader request(context.request);
  const ChartBlock block = ReadChartBlock(request, context.AccountCount());
  CheckProfitAndLossAccount(block);
  const PeriodBalances balances = ComputePeriodBalances(block);
  const GroupRollUp rollUp(block, balances.closing);

  ReportColumn names, debits, credits;
  std::vector<uint8_t> types;
  std::vector<int16_t> indices;
  double grandDebit = 0, grandCredit = 0;
  for (int g : TopLevelGroups(block)) {
    const GroupTotals t = rollUp.Totals(g);
    if (RoundedAmount(t.debit) == 0 && RoundedAmount(t.credit) == 0) continue;
    names.push_back(block.groups[static_cast<std::size_t>(g)].name);
    debits.push_back(AmountText(t.debit, 16));
    credits.push_back(AmountText(t.credit, 16));
    types.push_back(1);
    indices.push_back(static_cast<int16_t>(g));
    grandDebit += t.debit;
    grandCredit += t.credit;
  }

  const double x = balances.closing[kProfitAndLossAccount];
  names.push_back("P&L Account");
  if (RoundedAmount(x) < 0) {
    debits.push_back(" ");
    credits.push_back(RoundedAmountText(-x, 15));
    grandCredit += -x;
  } else {
    debits.push_back(RoundedAmountText(x, 15));
    credits.push_back(" ");
    grandDebit += x;
  }
  types.push_back(2);
  indices.push_back(0);

  const double d = SumOpeningBalances(context.AccountCount());
  names.push_back("Opn Bal Diff");
  if (RoundedAmount(d) >= 0) {
    debits.push_back(" ");
    credits.push_back(RoundedAmountText(d, 15));
    grandCredit += d;
  } else {
    debits.push_back(RoundedAmountText(-d, 15));
    credits.push_back(" ");
    grandDebit += -d;
  }
  types.push_back(2);
  indices.push_back(0);

  const int n = static_cast<int>(names.size());
  ByteWriter reply;
  reply.I16(static_cast<int16_t>(n));
  for (uint8_t t : types) reply.U8(t);
  for (int16_t i : indices) reply.I16(i);
  ReportLayout layout;
  layout.widths[0] = 40;
  layout.widths[1] = 15;
  layout.widths[2] = 15;
  layout.kind = kTrialBalanceKind;
  WriteReportLines(reply, names, debits, credits, {}, n, layout, kListTitle);
  WriteReportLine(reply, FormatText("GrandTotal                                      %12.12s     %12.12s",
                                    TotalText(grandDebit).c_str(), TotalText(grandCredit).c_str()));
  WriteReportLine(reply, FormatText("  Trial Balance For %d-%d-%d - %d-%d-%d         %-*.*s", periodStart.day,
                                    periodStart.month, periodStart.year, periodEnd.day, periodEnd.month,
                                    periodEnd.year, 34, 34, context.companyName.c_str()));
  WriteReportLine(reply, "                                                      Closing Balances");
  WriteReply(reply.Data());
}

}  // namespace vobk
