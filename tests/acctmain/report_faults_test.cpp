// What the report screens do with what they cannot use: a vobk run that
// fails, replies too short or too long for their lists, a parking file
// that cannot be written, and an idle log-out while balances are parked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "acctmain/books/books.h"
#include "acctmain/books/report_screens.h"
#include "acctmain/books/saved_balances.h"
#include "acctmain/state/working_state.h"
#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/report_replies.h"
#include "common/working_dates.h"
#include "tests/acctmain/report_books.h"
#include "tests/support/headless_run.h"
#include "widgets/key_wait.h"
#include "widgets/scrolling_list.h"

using namespace common;
using namespace widgets;

namespace {

using namespace report_test;

class ReportFaults : public ::testing::Test {
 protected:
  // vobk replaced by a script that writes `reply` (printf escapes) into
  // the exchange file and ends with `status`.
  void StandInVobk(const std::string& reply, int status) {
    std::filesystem::remove(books.drive.Drive() / "P/vobk.dat");
    books.drive.WriteProgram("vobk.dat", "printf '" + reply + "' > prsc\nexit " + std::to_string(status) + "\n");
  }
  widget_test::RunResult Run(const std::string& script, const std::function<void(widget_test::Probe&)>& body) {
    return RunInCompany(books, script, body);
  }
  ReportBooks books;
};

// Each failure shows its message (the script's one key closes it), the
// screen answers negative and no list is drawn from the reply.
TEST_F(ReportFaults, UnusableRunsAndRepliesShowAMessageAndNoList) {
  struct Case {
    const char* what;
    std::string reply;  // printf text
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"vobk failed", "", 1, "Report Could Not Be Made"},
      {"reply cut short", "\\002\\000\\001", 0, "Report Incomplete"},
      {"more rows than the list holds", "\\310\\000", 0, "Too Many Rows In Report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandInVobk(c.reply, c.status);
    widget_test::RunResult run =
        Run("key Enter\n", [](widget_test::Probe& probe) { probe.Equal(acctmain::ShowTrialBalance(0), -1, "answer"); });
    EXPECT_TRUE(DrewOnSomeRow(run.trace, c.message)) << c.message;
    EXPECT_EQ(FindText(WholeTexts(run.trace), "  Trial Balance"), -1);
    EXPECT_EQ(VobkRuns(run.trace), 1);
  }
}

// A voucher on an account that is no longer in the chart: the real vobk
// names it and ends with status 1, each report is refused with its message
// and no list, and the entries file stays as it was.
TEST_F(ReportFaults, ADamagedVoucherRefusesEveryReport) {
  std::vector<fixture::VoucherSpec> vouchers = books.vouchers;
  vouchers.push_back({FirstYearEnd(), 900, {fixture::Debit(kCash, 5), fixture::Credit(kAccountCount + 3, 5)}});
  books.drive.WriteEntries(vouchers);
  const std::vector<uint8_t> entries = fixture::ReadHostFile(books.drive.CompanyPath() + "/ensif.dat");
  struct Report {
    const char* name;
    std::function<int16_t()> show;
  };
  // The balance sheet stops at its profit and loss run.
  const Report reports[] = {
      {"trial balance", [] { return acctmain::ShowTrialBalance(0); }},
      {"profit and loss", [] { return acctmain::ShowProfitAndLoss(0); }},
      {"balance sheet", [] { return acctmain::ShowBalanceSheet(0); }},
  };
  for (const Report& report : reports) {
    SCOPED_TRACE(report.name);
    widget_test::RunResult run = Run("key Enter\nwait 1\nkey Enter\nwait 1\nkey Enter\n",
                                     [&](widget_test::Probe& probe) { probe.Equal(report.show(), -1, "answer"); });
    EXPECT_TRUE(DrewOnSomeRow(run.trace, "Report Could Not Be Made"));
    EXPECT_EQ(FindText(WholeTexts(run.trace), "GrandTotal"), -1);
    EXPECT_EQ(FindText(WholeTexts(run.trace), "Net Profit"), -1);
    EXPECT_EQ(VobkRuns(run.trace), 1);
    EXPECT_EQ(fixture::ReadHostFile(books.drive.CompanyPath() + "/ensif.dat"), entries);
  }
}

// A compute-only balance sheet whose vobk run fails answers -1 and keeps
// the side flag; a failed profit and loss run stops the balance sheet
// before it is asked for.
TEST_F(ReportFaults, FailedComputeOnlyRunsAreToldApart) {
  StandInVobk("", 1);
  widget_test::RunResult run = Run("key Enter\nkey Enter\n", [](widget_test::Probe& probe) {
    acctmain::balanceSheetSideFlag = 1;
    int16_t group = 0, row = 0;
    double result = 5;
    uint8_t side = 0;
    probe.Equal(acctmain::FetchBalanceSheet(group, row, 0, 0, result, 1, side), -1, "answer");
    probe.Equal(static_cast<int>(side), 1, "side kept");
    probe.Equal(result, 0.0, "result");
    probe.Equal(acctmain::ShowBalanceSheet(0), -1, "balance sheet");
  });
  EXPECT_EQ(VobkRuns(run.trace), 2);
}

// More months than the ledger shows: "Limit Of Maxyears", then the first
// 96 months.
TEST_F(ReportFaults, LedgerOfMoreThan96Months) {
  std::filesystem::remove(books.drive.Drive() / "P/vobk.dat");
  books.drive.WriteProgram("vobk.dat",
                           "printf '\\141\\000' > prsc\n"  // 97 months
                           "head -c 80 /dev/zero >> prsc\n"
                           "head -c " +
                               std::to_string(97 * 62) +
                               " /dev/zero >> prsc\n"
                               "head -c 81 /dev/zero >> prsc\n");  // no graph, the scale line
  widget_test::RunResult run = Run("key Enter\nkey End\nkey Esc\n", [](widget_test::Probe& probe) {
    probe.Equal(acctmain::ShowLedgerMonths(kCash, 0), -3, "answer");
  });
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Limit Of Maxyears"));
}

// Columns as long as the lists hold, 117 rows in the profit and loss
// account and 113 in the balance sheet, are shown whole: End reaches the
// last row, whose group is the one picked.
TEST_F(ReportFaults, TwoSidedReportsAsLongAsTheirListsAreShown) {
  auto reply = [](int rows) {
    TwoSidedReply two;
    for (int i = 0; i < rows; ++i) {
      two.rightIndices.push_back(static_cast<int16_t>(i % 28));
      two.leftIndices.push_back(static_cast<int16_t>((i + 1) % 28));
      two.lines.push_back("Row " + std::to_string(i + 1));
    }
    two.listTitle = "Two Columns";
    two.leftTypes.assign(static_cast<std::size_t>(rows), kRowChoosable);
    two.rightTypes.assign(static_cast<std::size_t>(rows), kRowChoosable);
    two.totalLine = "Total";
    two.headings = {"Heading One", "Heading Two"};
    return two;
  };
  struct Case {
    const char* what;
    int rows;
    bool balanceSheet;
  };
  for (const Case c : {Case{"profit and loss", 117, false}, Case{"balance sheet", 113, true}}) {
    SCOPED_TRACE(c.what);
    ByteWriter bytes;
    if (c.balanceSheet) EncodeBalanceSheet(bytes, reply(c.rows));
    else EncodeProfitAndLoss(bytes, reply(c.rows));
    std::ofstream(books.drive.CompanyPath() + "/reply.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.Data().data()), static_cast<std::streamsize>(bytes.Data().size()));
    std::filesystem::remove(books.drive.Drive() / "P/vobk.dat");
    books.drive.WriteProgram("vobk.dat", "cat reply.bin > prsc\n");
    widget_test::RunResult run = Run("wait 1\nkey End\nwait 1\nkey Enter\n", [&](widget_test::Probe& probe) {
      int16_t group = -1, row = -1;
      double result = 0, net = 0;
      uint8_t side = 0;
      const int16_t answer = c.balanceSheet ? acctmain::FetchBalanceSheet(group, row, 0, 0, result, 0, side)
                                            : acctmain::FetchProfitAndLoss(group, net, 1, 0, 0);
      // The left column's last row r answers r; its group is entry r of
      // the second list.
      probe.Equal(answer, static_cast<int16_t>(c.rows - 1), "answer");
      probe.Equal(group, static_cast<int16_t>(c.rows % 28), "group");
    });
    EXPECT_FALSE(DrewOnSomeRow(run.trace, "Too Many Rows In Report"));
    EXPECT_TRUE(DrewOnSomeRow(run.trace, "Row " + std::to_string(c.rows)));
  }
}

// A group summary naming an account beyond the chart is refused whole.
TEST_F(ReportFaults, GroupSummaryNamingNoAccountIsRefused) {
  // nG 0, nA 1, account 4000.
  StandInVobk("\\000\\000\\001\\000\\240\\017", 0);
  widget_test::RunResult run = Run("key Enter\n", [](widget_test::Probe&) { acctmain::BrowseGroup(kCurrentAssets); });
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Report Does Not Fit Chart"));
}

// A parking file that cannot be written: the balances are not zeroed, the
// report still runs, and the balances are there afterwards.
TEST_F(ReportFaults, ParkingFileThatCannotBeWrittenKeepsTheBalances) {
  std::filesystem::create_directory(books.drive.CompanyPath() + "/PAndLtmp.ppk");
  widget_test::RunResult run = Run("key Enter\nkey Esc\n", [&](widget_test::Probe& probe) {
    const std::string failed = books.OpenSecondYear(fixture::Date(15, 6, 2004));
    probe.Check(failed.empty(), failed);
    const double cash = accountTable.broughtForward[kCash];
    probe.Check(cash != 0, "cash brought forward");
    probe.Equal(acctmain::ShowProfitAndLoss(0), -3, "answer");
    probe.Equal(accountTable.broughtForward[kCash], cash, "cash after");
  });
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Can Not Write PAndLtmp.ppk"));
  EXPECT_GE(FindText(WholeTexts(run.trace), "Particulars         as at"), 0);
}

// Parked balances come back when the report ends, but not after an idle
// log-out closed the company they belong to.
TEST(ParkedBalances, PutBackUnlessTheCompanyWasClosed) {
  fixture::TempFolder folder("orvanta-parking");
  fixture::ScopedCurrentDirectory here(folder.Path());
  ResetAccountTable();
  std::strcpy(acctmain::activeCompany.booksBegin, "01-04-2003");
  periodStart = fixture::Date(1, 5, 2003);
  accountTable.broughtForward[0] = 12.5;
  accountTable.broughtForward[1] = -3;
  {
    acctmain::ParkedBalances parked;
    parked.Park(acctmain::kProfitAndLossParkFile);
    EXPECT_TRUE(parked.Parked());
    EXPECT_EQ(accountTable.broughtForward[0], 0);
    EXPECT_EQ(folder.ReadFile("PAndLtmp.ppk").size(), 16u);
  }
  EXPECT_EQ(accountTable.broughtForward[0], 12.5);
  EXPECT_EQ(accountTable.broughtForward[1], -3);
  {
    acctmain::ParkedBalances parked;
    parked.Park(acctmain::kProfitAndLossParkFile);
    ++idleLogOutCount;
    ResetAccountTable();  // the company side's close
    accountTable.broughtForward[0] = 0;
  }
  EXPECT_EQ(accountTable.broughtForward[0], 0);
  // A period from the books' beginning parks nothing: the file is empty.
  periodStart = fixture::Date(1, 4, 2003);
  accountTable.broughtForward[0] = 7;
  {
    acctmain::ParkedBalances parked;
    parked.Park(acctmain::kBalanceSheetParkFile);
    EXPECT_FALSE(parked.Parked());
    EXPECT_EQ(accountTable.broughtForward[0], 7);
  }
  EXPECT_TRUE(folder.ReadFile("PLtmp3.ppk").empty());
}

// An account whose group lies outside the chart (a damaged "acf.dat"):
// vobk refuses the request (a key for its own message), the screen says
// so and shows no list.
TEST_F(ReportFaults, AccountOutsideTheGroupTree) {
  accountTable.group[kFloat] = 200;
  widget_test::RunResult run = Run("key Enter\nkey Enter\n", [](widget_test::Probe& probe) {
    probe.Equal(acctmain::ShowTrialBalance(0), -1, "answer");
  });
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Report Could Not Be Made"));
  EXPECT_EQ(FindText(WholeTexts(run.trace), "  Trial Balance"), -1);
}

}  // namespace
