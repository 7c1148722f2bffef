#include "vobk/reports.h"

#include "common/working_dates.h"
#include "common/amount_text.h"
#include "vobk/chart_block.h"
#include "vobk/report_lines.h"
#include "vobk/roll_up.h"

using namespace common;

namespace vobk {

namespace {

const char* const kListTitle = "Particulars                             Debit           Credit";

}  // namespace

void SendGroupSummary(PostingContext& context) {
  RequestReader request(context.request);
  const ChartBlock block = ReadChartBlock(request, context.AccountCount());
  const bool percent = request.ReadByte() != 0;
  const uint32_t scale = ReadReportScale(request);
  const int g = block.groupIndex;
  CheckGroup(g, block.GroupCount(), "group");
  const PeriodBalances balances = ComputePeriodBalances(block);
  const GroupRollUp rollUp(block, balances.closing);

  ReportColumn names, debits, credits;
  double grandDebit = 0, grandCredit = 0;
  for (int s : rollUp.Subgroups(g)) {
    const GroupTotals t = rollUp.Totals(s);
    const double debit = t.debit / scale, credit = t.credit / scale;
    names.push_back(block.groups[static_cast<std::size_t>(s)].name + " (G)");
    debits.push_back(AmountText(debit, 12));
    credits.push_back(AmountText(credit, 12));
    grandDebit += debit;
    grandCredit += credit;
  }
  for (int a : rollUp.Accounts(g)) {
    const double x = balances.closing[static_cast<std::size_t>(a)] / scale;
    names.push_back(context.AccountName(a) + " (A)");
    if (RoundedAmount(x) >= 0) {
      debits.push_back(AmountText(x, 12));
      credits.push_back(" ");
      grandDebit += x;
    } else {
      debits.push_back(" ");
      credits.push_back(AmountText(-x, 12));
      grandCredit += -x;
    }
  }
  const int amountWidth = percent ? 18 : 12;
  if (percent) {
    for (std::string& text : debits) AppendPercent(text, amountWidth, grandDebit, true);
    for (std::string& text : credits) AppendPercent(text, amountWidth, grandCredit, true);
  }

  ByteWriter reply;
  reply.I16(static_cast<int16_t>(rollUp.Subgroups(g).size()));
  reply.I16(static_cast<int16_t>(rollUp.Accounts(g).size()));
  for (int s : rollUp.Subgroups(g)) reply.I16(static_cast<int16_t>(s));
  for (int a : rollUp.Accounts(g)) reply.I16(static_cast<int16_t>(a));
  ReportLayout layout;
  layout.widths[0] = percent ? 33 : 39;
  layout.widths[1] = amountWidth;
  layout.widths[2] = amountWidth;
  layout.kind = kGroupSummaryKind;
  layout.percentOption = percent;
  WriteReportLines(reply, names, debits, credits, {}, static_cast<int>(names.size()), layout, kListTitle);

  const std::string t1 = TotalText(grandDebit), t2 = TotalText(grandCredit);
  if (percent) {
    std::string total =
        FormatText("  GrandTotal                           %12.12s 100     %12.12s 100", t1.c_str(), t2.c_str());
    total[55] = '%';
    WriteReportLine(reply, total + "%");
  } else {
    WriteReportLine(reply, FormatText(" GrandTotal                                 %12.12s    %12.12s", t1.c_str(),
                                      t2.c_str()));
  }
  WriteReportLine(reply, FormatText("Group Summary  For %d-%d-%d - %d-%d-%d      %*.*s", periodStart.day,
                                    periodStart.month, periodStart.year, periodEnd.day, periodEnd.month,
                                    periodEnd.year, 26, 26, context.companyName.c_str()));
  const char* groupName = block.groups[static_cast<std::size_t>(g)].name.c_str();
  if (scale == 1)
    WriteReportLine(reply, FormatText("  %-*.*s         Closing Balances", 40, 40, groupName));
  else
    WriteReportLine(reply, FormatText("  %-*.*s %s         Closing Balances", 30, 30, groupName,
                                      FormatScaleLabel(scale).c_str()));
  WriteReply(reply.Data());
}

}  // namespace vobk
