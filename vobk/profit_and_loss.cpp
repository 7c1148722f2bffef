#include "vobk/reports.h"

#include <algorithm>
#include <cmath>

#include "common/amount_text.h"
#include "common/byte_codec.h"
#include "common/group_record.h"
#include "common/report_replies.h"
#include "common/working_dates.h"
#include "vobk/chart_block.h"
#include "vobk/exchange_request.h"
#include "vobk/report_side.h"
#include "vobk/roll_up.h"

using namespace common;

namespace vobk {

namespace {

struct KeptGroup {
  int group;
  double value;  // debit total - credit total
};

// The top-level groups of the natures, in that order, that have a balance.
std::vector<KeptGroup> GroupsWithBalances(const ChartBlock& block, const GroupRollUp& rollUp,
                                          std::initializer_list<uint8_t> natures) {
  std::vector<KeptGroup> kept;
  for (uint8_t nature : natures)
    for (int g : TopLevelGroups(block, nature)) {
      const GroupTotals t = rollUp.Totals(g);
      if (RoundedAmount(t.debit) != 0 || RoundedAmount(t.credit) != 0) kept.push_back({g, t.debit - t.credit});
    }
  return kept;
}

std::string Cut(double value) { return AmountText(value, 16); }

// Debit balances go left, credit balances right; returns nothing, adds to the totals.
void AddGroupRows(const ChartBlock& block, const std::vector<KeptGroup>& kept, ReportSide& left, ReportSide& right,
                  double& leftTotal, double& rightTotal) {
  for (const KeptGroup& k : kept) {
    const std::string& name = block.groups[static_cast<std::size_t>(k.group)].name;
    if (RoundedAmount(k.value) >= 0) {
      left.Add(name, Cut(k.value), static_cast<int16_t>(k.group));
      leftTotal += k.value;
    } else {
      right.Add(name, Cut(-k.value), static_cast<int16_t>(k.group));
      rightTotal += -k.value;
    }
  }
}

struct ColumnTotals {
  double left = 0, right = 0;
};

// The trading account: the direct incomes and expenses, the gross result
// carried down, the larger column total and a double rule. Answers the
// column totals.
ColumnTotals AddTradingAccount(const ChartBlock& block, const GroupRollUp& rollUp, ReportSide& left,
                               ReportSide& right) {
  ColumnTotals t;
  AddGroupRows(block, GroupsWithBalances(block, rollUp, {kDirectIncome, kDirectExpense}), left, right, t.left, t.right);
  if (RoundedAmount(t.left - t.right) >= 0) right.Add("Gross Loss c/d", Cut(t.left - t.right), 0, 2);
  else left.Add("Gross Profit c/d", Cut(t.right - t.left), 0, 2);
  const int trade = std::max(left.Count(), right.Count());
  left.FillTo(trade, 2);
  right.FillTo(trade, 2);
  const std::string larger = Cut(std::max(t.left, t.right));
  left.Add(" ", larger, 0, 0);
  right.Add(" ", larger, 0, 0);
  left.Add("~~", " ", 0, 0);
  right.Add(" ", " ", 0, 0);
  return t;
}

struct NetResult {
  double net = 0;     // + net loss, - net profit
  double larger = 0;  // the larger column total
};

// The account below it: the gross result brought down, the indirect
// incomes and expenses and the net result.
NetResult AddNetAccount(const ChartBlock& block, const GroupRollUp& rollUp, const ColumnTotals& gross, ReportSide& left,
                        ReportSide& right) {
  double p2l = 0, p2r = 0;
  if (RoundedAmount(gross.left - gross.right) >= 0) {
    left.Add("Gross Loss b/d", Cut(gross.left - gross.right), 0, 2);
    p2l = gross.left - gross.right;
  } else {
    right.Add("Gross Profit b/d", Cut(gross.right - gross.left), 0, 2);
    p2r = gross.right - gross.left;
  }
  AddGroupRows(block, GroupsWithBalances(block, rollUp, {kIndirectIncome, kIndirectExpense}), left, right, p2l, p2r);
  NetResult result;
  if (RoundedAmount(p2l - p2r) >= 0) {
    right.Add("Net Loss", Cut(p2l - p2r), 0, 2);
    result.larger = p2l;
  } else {
    left.Add("Net Profit", Cut(p2r - p2l), 0, 2);
    result.larger = p2r;
  }
  result.net = p2l - p2r;
  return result;
}

}  // namespace

void SendProfitAndLoss(PostingContext& context) {
  ByteReader in(context.request);
  const ChartBlock block = AcceptRequest(DecodeChartBlock(in, context.AccountCount()));
  const PeriodBalances balances = ComputePeriodBalances(block);
  const GroupRollUp rollUp(block, balances.closing);

  ReportSide left, right;
  const ColumnTotals gross = AddTradingAccount(block, rollUp, left, right);
  const NetResult result = AddNetAccount(block, rollUp, gross, left, right);

  // Filler rows up to M are not counted in nL and nR.
  const int nL = left.Count(), nR = right.Count();
  const int m = std::max(nL, nR);
  left.FillTo(m, 0);
  right.FillTo(m, 0);

  TwoSidedReply reply;
  ReportLayout layout;
  layout.widths[0] = 23;
  layout.widths[1] = 11;
  layout.widths[2] = 23;
  layout.widths[3] = 11;
  layout.fourColumns = true;
  layout.kind = kProfitAndLossKind;
  FillTwoSidedBody(reply, left, right, nL, nR, layout, "Profit And Loss Account");
  reply.netResult = result.net;
  const std::string t = TotalText(std::fabs(result.larger));
  reply.totalLine =
      FormatText("Total                    %12.12s     Total               %12.12s", t.c_str(), t.c_str());
  reply.headings = {
      FormatText("Profit and Loss                       %-*.*s", 34, 34, context.companyName.c_str()),
      FormatText("Particulars         as at %d-%d-%d   Particulars        as at %d-%d-%d", currentDate.day,
                 currentDate.month, currentDate.year, currentDate.day, currentDate.month, currentDate.year)};
  WriteReply(EncodeProfitAndLoss, reply);
}

}  // namespace vobk
