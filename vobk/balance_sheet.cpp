#include "vobk/reports.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/amount_text.h"
#include "common/byte_codec.h"
#include "common/group_record.h"
#include "common/report_replies.h"
#include "common/report_requests.h"
#include "common/working_dates.h"
#include "platform/dos.h"
#include "vobk/chart_block.h"
#include "vobk/exchange_request.h"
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
  // A file that holds these bytes already is left as it is (the next sheet
  // of the same period writes the same); a failed write loses nothing: the
  // balances stay in memory.
  std::vector<uint8_t> held;
  if (dos::ReadWholeFile(kSavedBalancesFile, held) && held == bytes.Data()) return;
  dos::WriteFileAtomically(kSavedBalancesFile, bytes.Data().data(), bytes.Size());
}

// A zero that prints as 0.00, never -0.00.
double PlainZero(double v) { return RoundedAmount(v) == 0 ? 0.0 : v; }

// The two columns as they are built, with their totals.
struct SheetColumns {
  ReportSide left, right;
  double leftTotal = 0, rightTotal = 0;
};

// Assets first, then liabilities; "Current Assets" and "Capital Account"
// (positions 2 and 0 of the built-in chart) always get a row.
void AddGroupRows(const ChartBlock& block, const GroupRollUp& rollUp, uint32_t scale, SheetColumns& columns) {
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
        columns.right.Add(name, RoundedAmountText(v, kAmountWidth), index);
        columns.rightTotal += v;
      } else {
        columns.left.Add(name, RoundedAmountText(-v, kAmountWidth), index);
        columns.leftTotal += -v;
      }
    }
  }
}

// The P&L A/C row: its side, amount, and the three figures that explain it
// when they add up to it.
struct ProfitAndLossRow {
  bool profitSide = false;
  double amount = 0;
  bool explained = false;
  double figures[3] = {};  // opening, current, less
};

ProfitAndLossRow ComputeProfitAndLossRow(const SheetColumns& columns, double opening, double current, double less,
                                         uint32_t scale) {
  ProfitAndLossRow row;
  const double lt = columns.leftTotal, rt = columns.rightTotal;
  // The row's figures read in the sense of its side: credit on the left
  // (a profit and a credit opening add), debit on the right.
  row.profitSide = RoundedAmount(rt - lt) > 0;
  const double sense = row.profitSide ? -1.0 : 1.0;
  row.figures[0] = PlainZero(sense * opening) / scale;
  row.figures[1] = PlainZero(sense * current) / scale;
  row.figures[2] = PlainZero(-sense * less) / scale;
  row.amount = row.figures[0] + row.figures[1] - row.figures[2];
  row.explained = row.profitSide ? SameCents(lt + row.amount, rt) : SameCents(rt + row.amount, lt);
  if (!row.explained) row.amount = std::fabs(rt - lt);
  return row;
}

// Adds the P&L A/C row, its explanation and the opening difference; answers
// the row's pick index.
int16_t AddProfitAndLossRows(const ProfitAndLossRow& row, double openingDifference, int nameWidth,
                             SheetColumns& columns) {
  static const char* const kLabels[3] = {"  Opn Bal ", "  Current ", "  Less    "};
  ReportSide& rowSide = row.profitSide ? columns.left : columns.right;
  const int pickRow = rowSide.Count();
  rowSide.Add(row.profitSide ? "Net Profit" : "Net Loss", RoundedAmountText(std::fabs(row.amount), kAmountWidth),
              kProfitAndLossRowIndex, 1);
  if (row.profitSide) columns.leftTotal += row.amount;
  else columns.rightTotal += std::fabs(row.amount);
  if (row.explained)
    for (int i = 0; i < 3; ++i) rowSide.Add(ExplanationLine(kLabels[i], row.figures[i], nameWidth), "", 0, 2);
  const double d = openingDifference;
  if (RoundedAmount(d) >= 0) columns.left.Add("Opn Bal Diff", RoundedAmountText(d, kAmountWidth), 0, 2);
  else columns.right.Add("Opn Bal Diff", RoundedAmountText(-d, kAmountWidth), 0, 2);
  return static_cast<int16_t>(pickRow);
}

// The total line and the two headings.
void AddSheetTexts(TwoSidedReply& reply, double total, bool percent, uint32_t scale, const std::string& companyName) {
  // Both columns are equal once the P&L A/C row is in: one total stands for both.
  const std::string t = TotalText(total);
  if (percent) {
    std::string line =
        FormatText("Total                %12.12s 100     Total            %12.12s 100", t.c_str(), t.c_str());
    line[37] = '%';
    reply.totalLine = line + "%";
  } else {
    reply.totalLine =
        FormatText("Total                     %12.12s   Total                %12.12s", t.c_str(), t.c_str());
  }
  if (scale == 1)
    reply.headings.push_back(FormatText("Balance Sheet                     %-*.*s", 34, 34, companyName.c_str()));
  else
    reply.headings.push_back(
        FormatText("Balance Sheet %.20s    %-*.*s", FormatScaleLabel(scale).c_str(), 34, 34, companyName.c_str()));
  reply.headings.push_back(FormatText("Liabilities         as at %d-%d-%d   Assets               as at %d-%d-%d",
                                      currentDate.day, currentDate.month, currentDate.year, currentDate.day,
                                      currentDate.month, currentDate.year));
}

}  // namespace

void SendBalanceSheet(PostingContext& context) {
  ByteReader in(context.request);
  // The side of the last sheet is not needed: the signed figures below decide it.
  const BalanceSheetRequest request = AcceptRequest(DecodeBalanceSheetRequest(in, context.AccountCount()));
  const ChartBlock& block = request.chart;
  const bool percent = request.percent != 0;
  const uint32_t scale = ReportScale(request.scale);
  CheckProfitAndLossAccount(block);
  const PeriodBalances balances = ComputePeriodBalances(block);
  const GroupRollUp rollUp(block, balances.closing);

  SheetColumns columns;
  AddGroupRows(block, rollUp, scale, columns);

  const double opening = block.broughtForward[kProfitAndLossAccount];
  const double d = SumOpeningBalances(context.AccountCount()) / scale;
  const bool afterBooksBegin = PackedDate::IsAfter(periodStart, booksStartDate);
  WriteSavedBalances(block.broughtForward, afterBooksBegin);
  // The account's own movement over the period: from zero once the
  // brought-forward balance is the carried result.
  const double less = BalanceFromMonthTotals(balances.months[kProfitAndLossAccount], afterBooksBegin ? 0.0 : opening);
  if (RoundedAmount(d) >= 0) columns.leftTotal += d;
  else columns.rightTotal += -d;

  const ProfitAndLossRow row = ComputeProfitAndLossRow(columns, opening, request.profitAndLossNet, less, scale);
  const int nameWidth = percent ? kPercentWidth : 23;
  const int16_t pickRow = AddProfitAndLossRows(row, d, nameWidth, columns);
  if (percent) {
    for (std::string& text : columns.right.amounts) AppendPercent(text, kPercentWidth, columns.rightTotal, false);
    for (std::string& text : columns.left.amounts) AppendPercent(text, kPercentWidth, columns.leftTotal, false);
  }
  const int m = std::max(columns.left.Count(), columns.right.Count());
  columns.left.FillTo(m, 0);
  columns.right.FillTo(m, 0);

  TwoSidedReply reply;
  reply.result = std::fabs(row.amount);
  reply.side = row.profitSide ? 1 : 0;
  ReportLayout layout;
  layout.widths[0] = nameWidth;
  layout.widths[1] = percent ? kPercentWidth : kAmountWidth;
  layout.widths[2] = nameWidth;
  layout.widths[3] = layout.widths[1];
  layout.fourColumns = true;
  layout.kind = kBalanceSheetKind;
  layout.percentOption = percent;
  FillTwoSidedBody(reply, columns.left, columns.right, m, m, layout, "Balance Sheet");
  reply.profitAndLossRow = static_cast<int16_t>(row.profitSide ? pickRow : m + pickRow);
  AddSheetTexts(reply, columns.leftTotal, percent, scale, context.companyName);
  WriteReply(EncodeBalanceSheet, reply);
}

}  // namespace vobk
