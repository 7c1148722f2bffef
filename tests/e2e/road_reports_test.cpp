// Every report of the road's books as the bookkeeper sees it: printed from
// the Printings menu through rpto into the printer file, the figures
// checked against the vouchers the script entered and against hledger on
// the same vouchers to the cent; the drill-down from the trial balance to a
// voucher and back, the balance sheet opening the profit and loss account,
// and the day book opening a voucher.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/e2e/road.h"
#include "tests/support/caller.h"
#include "tests/support/script_text.h"

namespace road {
namespace {

const PackedDate kBooksBegin = Day(1, 4);
const PackedDate kToday = Day(20, 6);

// The reports of one printer file, each from its title page on: the title
// (the line under the company's name) and its lines without "\r".
std::map<std::string, std::vector<std::string>> PrintedReports(const std::vector<uint8_t>& bytes) {
  std::map<std::string, std::vector<std::string>> reports;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string>* report = nullptr;
  bool titleNext = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trimmed(line);
    if (trimmed == "Sunrise Traders") {
      titleNext = true;
      continue;
    }
    if (titleNext && !trimmed.empty()) {
      // The ledger's sub-title, the account, comes before its title.
      if (trimmed == "Cash") continue;
      titleNext = false;
      report = &reports[trimmed];
      continue;
    }
    if (report && !trimmed.empty()) report->push_back(line);
  }
  return reports;
}

// The body rows of a printed report: between the rules under its heading
// and the rule before its total.
std::vector<std::string> BodyRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  int rules = 0;
  for (const std::string& line : lines) {
    if (line.rfind("-----", 0) == 0) {
      ++rules;
      continue;
    }
    if (rules == 2) rows.push_back(line);
  }
  return rows;
}

std::string LineStarting(const std::vector<std::string>& lines, const std::string& start,
                         const fixture::Where& where = fixture::Where::current()) {
  fixture::CallerTrace callerTrace(where);
  for (const std::string& line : lines)
    if (Trimmed(line).rfind(start, 0) == 0) return line;
  ADD_FAILURE() << "no line starting " << start;
  return "";
}

class RoadReports : public RoadSuite {
 protected:
  std::string Printed() const {
    const std::vector<uint8_t> bytes = drive.ReadFile(".printer");
    return std::string(bytes.begin(), bytes.end());
  }
  // The trial balance as the books say it: each top-level group's accounts
  // split into debit balances and the sizes of credit ones.
  std::vector<std::pair<std::string, std::pair<int64_t, int64_t>>> ExpectedTrialRows(
      const std::map<int, int64_t>& closing) const {
    std::map<int, std::pair<int64_t, int64_t>> groups;
    for (const auto& [account, cents] : closing) {
      auto& totals = groups[books.chart.TopGroup(books.chart.accounts[static_cast<std::size_t>(account)].group)];
      (cents >= 0 ? totals.first : totals.second) += cents >= 0 ? cents : -cents;
    }
    std::vector<std::pair<std::string, std::pair<int64_t, int64_t>>> rows;
    for (const auto& [group, totals] : groups)
      if (totals.first != 0 || totals.second != 0)
        rows.push_back({books.chart.groups[static_cast<std::size_t>(group)].name, totals});
    return rows;
  }
  std::map<int, int64_t> ModelClosing() const {
    std::map<int, int64_t> closing;
    for (std::size_t a = 0; a < books.chart.accounts.size(); ++a)
      if (a != 1) closing[static_cast<int>(a)] = books.Balance(static_cast<int>(a), kBooksBegin, kToday, true);
    return closing;
  }
  int64_t ModelResult() const {  // + loss
    int64_t result = 0;
    for (std::size_t a = 0; a < books.chart.accounts.size(); ++a)
      if (books.chart.IsIncomeOrExpense(static_cast<int>(a)))
        result += books.Balance(static_cast<int>(a), kBooksBegin, kToday, true);
    return result;
  }
  int64_t OpeningDifference() const {
    int64_t sum = 0;
    for (const Account& account : books.chart.accounts) sum += account.opening;
    return -sum;
  }
};

TEST_F(RoadReports, PrintedReportsAgreeWithTheVouchersAndWithHledger) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(kToday).Key("r", 1);
  // Balance sheet, trial balance, day book, Cash's ledger (the first in
  // "Select Ledger", then Esc there), profit and loss account, Esc.
  for (const char* item : {"b", "t", "d", "l", "p"}) {
    clerk.Key(item, 2);
    if (std::string(item) == "l") clerk.Key("Enter", 2);
    clerk.PrintToPrinter();
    if (std::string(item) == "l") clerk.Key("Esc", 1);
  }
  clerk.Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> children;
  for (const std::string& child : run.ChildRuns())
    if (child.find("rpto") != std::string::npos) children.push_back(child);
  EXPECT_EQ(children.size(), 10u);  // five runs, each ended well
  for (const std::string& child : children) {
    if (child.rfind("end", 0) == 0) {
      EXPECT_EQ(child, "end rpto.dat 0");
    }
  }

  const auto reports = PrintedReports(drive.ReadFile(".printer"));
  for (const char* title : {"Balance Sheet", "Trial Balance", "Day Book", "Ledger", "P&L Account"})
    ASSERT_TRUE(reports.count(title)) << title;

  // Trial balance: the group rows from the vouchers, then the P&L Account
  // row and the openings' difference; the total tied.
  const std::map<int, int64_t> closing = ModelClosing();
  const auto expectedRows = ExpectedTrialRows(closing);
  const std::vector<std::string> trial = BodyRows(reports.at("Trial Balance"));
  ASSERT_EQ(trial.size(), expectedRows.size() + 2) << ::testing::PrintToString(trial);
  int64_t debits = 0, credits = 0;
  for (std::size_t i = 0; i < expectedRows.size(); ++i) {
    EXPECT_EQ(Trimmed(trial[i].substr(0, 40)), expectedRows[i].first);
    EXPECT_EQ(AmountsIn(trial[i].substr(40)),
              (std::vector<int64_t>{expectedRows[i].second.first, expectedRows[i].second.second}))
        << trial[i];
    debits += expectedRows[i].second.first;
    credits += expectedRows[i].second.second;
  }
  EXPECT_EQ(Trimmed(trial[expectedRows.size()].substr(0, 40)), "P&L Account");
  EXPECT_EQ(AmountsIn(trial[expectedRows.size()].substr(40)), std::vector<int64_t>{0});
  EXPECT_EQ(Trimmed(trial.back().substr(0, 40)), "Opn Bal Diff");
  EXPECT_EQ(AmountsIn(trial.back().substr(40)), std::vector<int64_t>{OpeningDifference()});
  debits += OpeningDifference();
  EXPECT_EQ(AmountsIn(LineStarting(reports.at("Trial Balance"), "GrandTotal")),
            (std::vector<int64_t>{debits, credits}));
  EXPECT_EQ(debits, credits);

  // Profit and loss: the loss of the period; the balance sheet carries it
  // and its two sides agree.
  const int64_t loss = ModelResult();
  EXPECT_EQ(loss, 119965);
  const std::vector<std::string>& pl = reports.at("P&L Account");
  EXPECT_EQ(AmountsIn(LineStarting(pl, "Purchases")).front(), 120040);
  EXPECT_EQ(AmountsIn(LineStarting(pl, "Indirect Expenses")).front(), 400000);
  const std::vector<std::string>& bs = reports.at("Balance Sheet");
  const std::string capital = LineStarting(BodyRows(bs), "Capital Account");
  EXPECT_EQ(AmountsIn(capital.substr(0, 30)), std::vector<int64_t>{-closing.at(2)});
  const auto bsTotal = AmountsIn(LineStarting(bs, "Total"));
  ASSERT_EQ(bsTotal.size(), 2u);
  EXPECT_EQ(bsTotal[0], bsTotal[1]);
  bool netLossRow = false, currentAssetsRow = false;
  for (const std::string& row : BodyRows(bs)) {
    const std::string right = row.size() > 37 ? Trimmed(row.substr(37)) : "";
    if (right.rfind("Net Loss", 0) == 0) {
      netLossRow = true;
      EXPECT_EQ(AmountsIn(right).front(), loss) << row;
    }
    if (right.rfind("Current Assets", 0) == 0) {
      currentAssetsRow = true;
      EXPECT_EQ(AmountsIn(right).front(), expectedRows[1].second.first) << row;
    }
  }
  EXPECT_TRUE(netLossRow);
  EXPECT_TRUE(currentAssetsRow);

  // Day book of 20-6-2024: each voucher by its first line.
  const std::vector<std::string> day = BodyRows(reports.at("Day Book"));
  ASSERT_EQ(day.size(), 2u) << ::testing::PrintToString(reports.at("Day Book"));
  EXPECT_EQ(Trimmed(day[0].substr(0, 13)), "5");
  EXPECT_EQ(Trimmed(day[0].substr(13, 30)), "Cash");
  EXPECT_EQ(AmountsIn(day[0].substr(43)), std::vector<int64_t>{150010});
  EXPECT_EQ(Trimmed(day[1].substr(0, 13)), "6");
  EXPECT_EQ(Trimmed(day[1].substr(13, 30)), "City Bank");
  EXPECT_EQ(AmountsIn(day[1].substr(43)), std::vector<int64_t>{30});

  // Cash's ledger: each month's debits, credits and closing balance.
  const std::vector<std::string> months = BodyRows(reports.at("Ledger"));
  ASSERT_EQ(months.size(), 3u) << ::testing::PrintToString(reports.at("Ledger"));
  int64_t running = 0;
  const char* const names[] = {"April", "May", "June"};
  for (int m = 0; m < 3; ++m) {
    int64_t debit = 0, credit = 0;
    for (const Voucher& v : books.vouchers)
      if (v.date.month == 4 + m)
        for (const Line& line : v.lines)
          if (line.account == "Cash") (line.credit ? credit : debit) += line.cents;
    running += debit - credit;
    const std::string& row = months[static_cast<std::size_t>(m)];
    EXPECT_EQ(Trimmed(row.substr(0, 12)), names[m]);
    EXPECT_EQ(AmountsIn(row), (std::vector<int64_t>{debit, credit, running < 0 ? -running : running})) << row;
    EXPECT_NE(row.find(running < 0 ? " Cr" : " Dr"), std::string::npos) << row;
  }

  // hledger on the same vouchers: each account's balance at the working
  // date rolled up the same way, and the period's result.
  ORVANTA_REQUIRE_HLEDGER();
  const std::string journal = books.Journal(kBooksBegin);
  drive.WriteText("books.journal", journal);
  std::map<int, int64_t> ledger;
  int64_t hledgerDifference = 0;
  for (const std::vector<std::string>& row :
       CsvRows(Hledger(drive / "books.journal", "bal -N --flat -O csv -e 2024-06-21"))) {
    if (row.size() != 2 || row[0] == "account") continue;
    if (row[0] == "equity:OpeningDiff") hledgerDifference = ToCents(row[1]);
    const std::size_t a = row[0].rfind(":A");
    if (a != std::string::npos) ledger[std::atoi(row[0].c_str() + a + 2)] = ToCents(row[1]);
  }
  for (std::size_t a = 0; a < books.chart.accounts.size(); ++a)
    if (a != 1) ledger.emplace(static_cast<int>(a), 0);
  EXPECT_EQ(ExpectedTrialRows(ledger), expectedRows);
  EXPECT_EQ(hledgerDifference, OpeningDifference());  // a debit difference
  int64_t net = 0;
  for (const std::vector<std::string>& row :
       CsvRows(Hledger(drive / "books.journal", "is -O csv -b 2024-04-01 -e 2024-06-21")))
    if (!row.empty() && row[0] == "Net:") net = ToCents(row[1]);
  EXPECT_EQ(-net, loss);
}

}  // namespace
}  // namespace road

namespace road {
namespace {

// Display Reports, the trial balance: "Current Assets", its "Cash-In-Hand",
// Cash's months, June's vouchers, the voucher itself; Esc all the way back.
TEST_F(RoadReports, TrialBalanceDrillsDownToAVoucherAndBack) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(kToday).Key("d", 1).Key("t", 2);
  clerk.Key("Down").Key("Enter", 2).Key("Down").Key("Enter", 2).Key("Enter", 2).Snap("ledger_months");
  clerk.Key("Down").Key("Down").Key("Enter", 2).Key("Enter", 2);
  // The voucher walked line by line, nothing changed, accepted.
  clerk.WalkVoucher({0, 0, 0}, {150010, 100005, 50005}).Snap("voucher").Wait(2);
  for (int i = 0; i < 5; ++i) clerk.Key("Esc", 1);
  clerk.Key("Esc", 1);
  const std::vector<uint8_t> entries = drive.DataFile("data1/ensif.dat");
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(DrawnInOrder(
                run, {"  Trial Balance For 1-4-2024 - 31-12-2024", "  Current Assets ", "  Cash-In-Hand ",
                      "Monthly Summary Of A/c Cash", "Journal Vouchers Of A/c Cash for month June", "Cash", "Sales A/c",
                      "Interest", "Journal Vouchers Of A/c Cash for month June", "Monthly Summary Of A/c Cash",
                      "  Cash-In-Hand ", "  Current Assets ", "  Trial Balance For", "Display Menu", "Main Menu"}),
            "");
  // The summary of "Current Assets": its sub-groups, the total of the
  // accounts under it.
  for (const char* row : {"Bank Accounts (G)", "Cash-In-Hand (G)", "Sundry Debtors (G)"})
    EXPECT_GE(run.Showed(row), 1) << row;
  const std::string total = DrawnStarting(run, "  GrandTotal", "  Current Assets ");
  const int64_t currentAssets = books.Balance(0, kBooksBegin, kToday, true) +
                                books.Balance(3, kBooksBegin, kToday, true) +
                                books.Balance(7, kBooksBegin, kToday, true);
  ASSERT_FALSE(AmountsIn(total).empty()) << total;
  EXPECT_EQ(AmountsIn(total).front(), currentAssets) << total;
  const std::string cashInHand = DrawnStarting(run, "  GrandTotal", "  Cash-In-Hand ");
  ASSERT_FALSE(AmountsIn(cashInHand).empty()) << cashInHand;
  EXPECT_EQ(AmountsIn(cashInHand).front(), books.Balance(0, kBooksBegin, kToday, true)) << cashInHand;
  // The voucher, stored again as it was, in its place.
  EXPECT_GE(run.Showed("Bill No 100"), 1);
  EXPECT_EQ(run.Showed("  Accept"), 1);
  EXPECT_EQ(drive.DataFile("data1/ensif.dat"), entries);
  // Bars of the months (the credit balance of May hangs below the line).
  EXPECT_TRUE(std::filesystem::exists(run.Picture("ledger_months")));
  EXPECT_EQ(CompareWithGolden(run, "ledger_months", "road_ledger_months"), "");
}

// The same report printed into a file by its name holds what the printer got.
TEST_F(RoadReports, TrialBalancePrintedToAFileHoldsWhatThePrinterGot) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(kToday).Key("r", 1).Key("t", 2).PrintToPrinter().Key("t", 2).PrintToFile("tb.txt").Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(drive.HasData("data1/tb.txt"));
  const std::vector<uint8_t> file = drive.DataFile("data1/tb.txt");
  EXPECT_EQ(std::string(file.begin(), file.end()), Printed());
  EXPECT_NE(Printed().find("GrandTotal                                          59000.75         59000.75"),
            std::string::npos);
}

// The title-page designer as acctmain's printing starts it: the report's
// title dragged with the mouse from row 5 to row 12 prints there, above the
// books' own figures.
TEST_F(RoadReports, TitleMovedInTheDesignerPrintsWhereItWasLeft) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(kToday).Key("r", 1).Key("t", 2).Key("Down").Key("Enter", 1);
  // Text cells, 1-based: "Trial Balance" stands in columns 35-47 of row 5;
  // the printed header's rows count as the screen's.
  clerk.Raw(fixture::DragScript(35, 5, 5, 12) + "wait 0.5\n").Snap("designer");
  for (int i = 0; i < 12; ++i) clerk.Key("Down");
  clerk.Key("Enter", 1).Key("Down").Key("Down").Key("Enter").Key("Down").Key("Enter").Wait(300).Key("Esc", 2);
  clerk.Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string printed = Printed();
  std::vector<std::string> rows;
  std::istringstream lines(printed);
  for (std::string row; std::getline(lines, row) && row != std::string(80, '-') + "\r";) rows.push_back(row);
  ASSERT_GE(rows.size(), 13u) << printed;
  // On the designer's screen the title stood on row 12 already.
  std::istringstream screen(run.TextDump("designer"));
  std::vector<std::string> shown;
  for (std::string row; std::getline(screen, row);) shown.push_back(row);
  ASSERT_GE(shown.size(), 12u);
  EXPECT_EQ(shown[4].find("Trial Balance"), std::string::npos) << shown[4];
  EXPECT_EQ(shown[11].rfind("    Trial Balance ", 0), 0u) << shown[11];
  EXPECT_EQ(rows[5].find("Trial Balance"), std::string::npos) << rows[5];
  EXPECT_EQ(rows[12], "    Trial Balance\r");
  EXPECT_NE(printed.find("GrandTotal                                          59000.75         59000.75"),
            std::string::npos)
      << printed;
}

// Main menu, Balance Sheet: its "Net Loss" row opens the profit and loss
// account; Esc comes back to the sheet, Esc to the menu.
TEST_F(RoadReports, BalanceSheetOpensTheProfitAndLossAccount) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(kToday).Key("b", 2).Snap("balance_sheet").Key("Right").Key("Down").Key("Enter", 2);
  clerk.Snap("profit_and_loss").Key("Esc", 2).Key("Esc", 2);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(DrawnInOrder(run, {"Balance Sheet ", "Profit and Loss", "Balance Sheet ", "Main Menu"}), "");
  EXPECT_GE(run.Showed("1199.65"), 2);  // on the sheet and in the account
  EXPECT_GE(run.Showed("Gross Profit c/d"), 1);
}

// A sale that turns the period into a profit: "Net Profit" on the
// liabilities' side, picked there, opens the account too; the printed
// sheet's sides agree.
TEST_F(RoadReports, BalanceSheetWithAProfitOpensTheAccountFromItsLeftSide) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(kToday).EnterVouchers(kToday,
                                      {{{{"Cash", false, 500000}, {"Sales A/c", true, 500000}}, "Big Sale", ""}},
                                      books.Balance(0, kBooksBegin, kToday, true));
  clerk.Key("b", 2).Key("Down").Key("Enter", 2).Key("Esc", 2).Key("Esc", 2);
  clerk.Key("r", 1).Key("b", 2).PrintToPrinter().Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(DrawnInOrder(run, {"Balance Sheet ", "Profit and Loss", "Balance Sheet ", "Main Menu"}), "");
  const int64_t profit = -ModelResult();
  EXPECT_EQ(profit, 380035);
  const auto reports = PrintedReports(drive.ReadFile(".printer"));
  ASSERT_TRUE(reports.count("Balance Sheet"));
  const std::vector<std::string>& bs = reports.at("Balance Sheet");
  EXPECT_EQ(AmountsIn(LineStarting(bs, "Net Profit").substr(0, 30)), std::vector<int64_t>{profit});
  const auto totals = AmountsIn(LineStarting(bs, "Total"));
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0], totals[1]);
  EXPECT_EQ(totals[0], -books.Balance(2, kBooksBegin, kToday, true) + profit);
}

// Display Reports, the day book of the working date: the second voucher
// opens on the modify screen; Esc and Yes leave it as it was.
TEST_F(RoadReports, DayBookOpensAVoucher) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(kToday).Key("d", 1).Key("d", 2).Key("Down").Key("Enter", 2).Snap("day_book_voucher");
  // Esc at the first line's side, "    Quit Y/N"; the day book, the menus.
  clerk.Key("Esc", 1).Key("y", 2).Key("Esc", 1).Key("Esc", 1);
  const std::vector<uint8_t> entries = drive.DataFile("data1/ensif.dat");
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_GE(run.Showed("Bill No 101"), 1);
  EXPECT_EQ(DrawnInOrder(run, {"VoucherNo.", "Voucher No.", "Dr", "Main Menu"}), "");
  EXPECT_EQ(drive.DataFile("data1/ensif.dat"), entries);
}

// A day book longer than its window: End goes to the last row, and the
// voucher it opens is the last one of the day.
TEST_F(RoadReports, DayBookPastItsFirstScreenOpensTheRightVoucher) {
  Bookkeeper clerk = Clerk();
  std::vector<Bookkeeper::Entry> sales;
  for (int i = 1; i <= 24; ++i)
    sales.push_back(
        {{{"City Bank", false, 100 * i + 1}, {"Sales A/c", true, 100 * i + 1}}, "Sale " + std::to_string(i), ""});
  clerk.SetDate(Day(30, 6)).EnterVouchers(Day(30, 6), sales, 0);
  clerk.Key("d", 1).Key("d", 2).Key("End").Wait().Key("Enter", 2).Snap("last_voucher");
  clerk.Key("Esc", 1).Key("y", 2).Key("Esc", 1).Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Difference(drive.DataFile("data1/ensif.dat"), books.EntriesFile(), 44), "");
  EXPECT_EQ(books.vouchers.back().number, 30u);
  // What was drawn from the day book on: the last voucher's narration,
  // not the one before it.
  std::string shown;
  bool dayBook = false;
  for (const std::string& text : run.DrawnTexts()) {
    dayBook = dayBook || text.find("For 30-June-2024") != std::string::npos;
    if (dayBook) shown += text;
  }
  ASSERT_TRUE(dayBook);
  EXPECT_NE(shown.find("Sale 24"), std::string::npos);
  EXPECT_EQ(shown.find("Sale 23"), std::string::npos);
}

}  // namespace
}  // namespace road
