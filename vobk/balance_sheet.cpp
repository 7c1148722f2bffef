#include "vobk/reports.h"

#include <cmath>

#include "common/byte_codec.h"
#include "common/group_record.h"
#include "common/working_dates.h"
#include "platform/dos.h"
#include "common/amount_text.h"
#include "vobk/chart_block.h"
#include "vobk/opening_balances.h"
#include "vobk/report_side.h"
#include "vobk/roll_up.h"

using namespace common;

namespace vobk {

namespace {

constexpr int16_t kProfitAndLossRowIndex = 26;
constexpr int kAmountWidth = 11;
constexpr int kPercentWidth = 17;
const char* const kSavedBalancesFile = "PLtmp2.ppk";

// Parks the brought-forward balances where the other programs expect them:
// all of them when the period starts after the books begin, else none.
void WriteSavedBalances(const std::vector<double>& broughtForward, bool afterBooksBegin) {
  ByteWriter bytes;
  if (afterBooksBegin)
    for (double b : broughtForward) bytes.F64(b);
  // A failed write loses nothing: the balances stay in memory.
  dos::WriteFileAtomically(kSavedBalancesFile, bytes.Data().data(), bytes.Size());
}

// A zero that prints as 0.00, never -0.00.
double PlainZero(double v) { return RoundedAmount(v) == 0 ? 0.0 : v; }

}  // namespace

void SendBalanceSheet(PostingContext& context) {
  RequestReader request(context.request);
  const ChartBlock block = ReadChartBlock(request, context.AccountCount());
  request.ReadByte();  // the side of the last sheet: the signed figures below make it unneeded
  double cur = request.ReadDouble();
  const bool percent = request.ReadByte() != 0;
  const uint32_t scale = ReadReportScale(request);
  CheckProfitAndLossAccount(block);
  const PeriodBalances balances = ComputePeriodBalances(block);
  const GroupRollUp rollUp(block, balances.closing);

  ReportSide left, right;
  double lt = 0, rt = 0;
  // Assets first, then liabilities; "Current Assets" and "Capital Account"
  // (positions 2 and 0 of the built-in chart) always get a row.
  struct NatureList {
    uint8_t nature;
    std::size_t alwaysShown;
  };
  for (const NatureList& list : {NatureList{kAsset, 2}, NatureList{kLiability, 0}}) {
    const std::vector<int> groups = TopLevelGroups(block, list.nature);
    for (std::size_t p = 0; p < groups.size(); ++p) {
      const GroupTotals t = rollUp.Totals(groups[p]);
      if (RoundedAmount(t.debit) == 0 && RoundedAmount(t.credit) == 0 && p != list.alwaysShown) continue;
      const double v = t.debit / scale - t.credit / scale;
      const std::string& name = block.groups[static_cast<std::size_t>(groups[p])].name;
      const int16_t index = static_cast<int16_t>(groups[p]);
      if (RoundedAmount(v) > 0) {
        right.Add(name, RoundedAmountText(v, kAmountWidth), index);
        rt += v;
      } else {
        left.Add(name, RoundedAmountText(-v, kAmountWidth), index);
        lt += -v;
      }
    }
  }

  double ob = block.broughtForward[kProfitAndLossAccount];
  const double d = SumOpeningBalances(context.AccountCount()) / scale;
  const bool afterBooksBegin = PackedDate::IsAfter(periodStart, booksStartDate);
  WriteSavedBalances(block.broughtForward, afterBooksBegin);
  // The account's own movement over the period: from zero once the
  // brought-forward balance is the carried result.
  double less = BalanceFromMonthTotals(balances.months[kProfitAndLossAccount], afterBooksBegin ? 0.0 : ob);
  if (RoundedAmount(d) >= 0)
    lt += d;
  else
    rt += -d;

  // The row's figures read in the sense of its side: credit on the left
  // (a profit and a credit opening add), debit on the right.
  const bool profitSide = RoundedAmount(rt - lt) > 0;
  const double sense = profitSide ? -1.0 : 1.0;
  ob = PlainZero(sense * ob) / scale;
  cur = PlainZero(sense * cur) / scale;
  less = PlainZero(-sense * less) / scale;
  double a = ob + cur - less;
  const bool explained = profitSide ? SameCents(lt + a, rt) : SameCents(rt + a, lt);
  if (!explained) a = std::fabs(rt - lt);
  const int nameWidth = percent ? kPercentWidth : 23;
  const char* const labels[3] = {"  Opn Bal ", "  Current ", "  Less    "};
  const double figures[3] = {ob, cur, less};

  ReportSide& rowSide = profitSide ? left : right;
  const int pickRow = rowSide.Count();
  rowSide.Add(profitSide ? "Net Profit" : "Net Loss", RoundedAmountText(std::fabs(a), kAmountWidth),
              kProfitAndLossRowIndex, 1);
  if (profitSide)
    lt += a;
  else
    rt += std::fabs(a);
  if (explained)
    for (int i = 0; i < 3; ++i) rowSide.Add(ExplanationLine(labels[i], figures[i], nameWidth), "", 0, 2);
  if (RoundedAmount(d) >= 0)
    left.Add("Opn Bal Diff", RoundedAmountText(d, kAmountWidth), 0, 2);
  else
    right.Add("Opn Bal Diff", RoundedAmountText(-d, kAmountWidth), 0, 2);

  if (percent) {
    for (std::string& text : right.amounts) AppendPercent(text, kPercentWidth, rt, false);
    for (std::string& text : left.amounts) AppendPercent(text, kPercentWidth, lt, false);
  }
  const int m = std::max(left.Count(), right.Count());
  left.FillTo(m, 0);
  right.FillTo(m, 0);

  ByteWriter reply;
  reply.F64(std::fabs(a));
  reply.U8(profitSide ? 1 : 0);
  ReportLayout layout;
  layout.widths[0] = nameWidth;
  layout.widths[1] = percent ? kPercentWidth : kAmountWidth;
  layout.widths[2] = nameWidth;
  layout.widths[3] = layout.widths[1];
  layout.fourColumns = true;
  layout.kind = kBalanceSheetKind;
  layout.percentOption = percent;
  WriteTwoSidedBody(reply, left, right, m, m, layout, "Balance Sheet");
  reply.I16(static_cast<int16_t>(profitSide ? pickRow : m + pickRow));

  // Both columns are equal once the P&L A/C row is in: the left total stands for both.
  const std::string t = TotalText(lt);
  if (percent) {
    std::string total =
        FormatText("Total                %12.12s 100     Total            %12.12s 100", t.c_str(), t.c_str());
    total[37] = '%';
    WriteReportLine(reply, total + "%");
  } else {
    WriteReportLine(reply, FormatText("Total                     %12.12s   Total                %12.12s", t.c_str(),
                                      t.c_str()));
  }
  if (scale == 1)
    WriteReportLine(reply, FormatText("Balance Sheet                     %-*.*s", 34, 34, context.companyName.c_str()));
  else
    WriteReportLine(reply, FormatText("Balance Sheet %.20s    %-*.*s", FormatScaleLabel(scale).c_str(), 34, 34,
                                      context.companyName.c_str()));
  WriteReportLine(reply, FormatText("Liabilities         as at %d-%d-%d   Assets               as at %d-%d-%d",
                                    currentDate.day, currentDate.month, currentDate.year, currentDate.day,
                                    currentDate.month, currentDate.year));
  WriteReply(reply.Data());
}

}  // namespace vobk
