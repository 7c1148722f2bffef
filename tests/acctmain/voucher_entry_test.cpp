// The voucher entry screen with the real vobk: what reaches "ensif.dat",
// what the screen proposes and refuses, and what it leaves after a quit.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "acctmain/books/books.h"
#include "acctmain/books/voucher_screen.h"
#include "acctmain/state/working_state.h"
#include "common/chart_tables.h"
#include "common/child_run.h"
#include "common/file_names.h"
#include "common/working_dates.h"
#include "platform/gfx.h"
#include "platform/palette.h"
#include "tests/acctmain/books_screen.h"
#include "tests/support/picture_cells.h"
#include "tests/support/program_hooks.h"
#include "tests/support/voucher_table.h"
#include "widgets/program_hooks.h"

using namespace common;
using namespace entries;

namespace {

using books_test::kCapital;
using books_test::kCash;
using books_test::kProfitAndLoss;
using books_test::kRent;
using books_test::kSales;
using books_test::RunBooksScreen;
using books_test::Shown;

// Keys of one line: side kept, account kept, the amount typed (or the
// proposed one kept when empty).
// A pause before each list: a list drops keys typed ahead of it.
std::string Line(const std::string& sideKeys, const std::string& accountKeys, const std::string& amount) {
  return "wait 1\n" + sideKeys + "key Enter\nwait 1\n" + accountKeys + "key Enter\n" +
         (amount.empty() ? "" : "text " + amount + "\n") + "key Enter\n";
}
// The proposed amount rubbed out first.
std::string Changed(int proposedLength, const std::string& amount) {
  std::string keys = "key End\n";
  for (int i = 0; i < proposedLength; ++i) keys += "key Backspace\n";
  return keys + "text " + amount + "\n";
}
const std::string kQuit = "wait 1\nkey Esc\nkey y\n";

class VoucherEntry : public ::testing::Test {
 protected:
  void SetUp() override { folder.WriteAccounts(books_test::SampleAccounts()); }
  widget_test::RunResult Enter(const std::string& script, const std::function<void(books_test::Probe&)>& after = {}) {
    return RunBooksScreen(folder, script, [&](books_test::Probe& probe) {
      acctmain::EnterVouchers();
      if (after) after(probe);
    });
  }
  std::vector<EntryRecord> Records() const {
    return fixture::DecodeEntriesFile(folder.ReadFile(fileNameTable[kEntriesFile]));
  }
  fixture::CompanyFolder folder;
};

TEST_F(VoucherEntry, TwoLinesWithTheProposedCreditArePosted) {
  const std::string script = Line("", "", "1000") + Line("", "", "") + "text Opening cash\nsnap voucher_balanced\n" +
                             "key Enter\nkey y\n" + kQuit;
  const auto run = Enter(
      script, [](books_test::Probe& probe) { probe.Equal(acctmain::nextVoucherNumber, 2u, "next voucher number"); });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const std::vector<uint8_t> bytes = folder.ReadFile(fileNameTable[kEntriesFile]);
  ASSERT_EQ(bytes.size(), 88u);
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_FALSE(records[0].IsCredit());
  EXPECT_EQ(records[0].Account(), kCash);
  EXPECT_EQ(records[0].amount, 1000);
  EXPECT_TRUE(records[0].HasMoreRecords());
  EXPECT_TRUE(records[1].IsCredit());
  EXPECT_EQ(records[1].Account(), kProfitAndLoss);
  EXPECT_EQ(records[1].amount, 1000);
  EXPECT_FALSE(records[1].HasMoreRecords());
  for (const EntryRecord& r : records) {
    EXPECT_EQ(r.voucherNumber, 1u);
    EXPECT_EQ(r.date.day, 25);
    EXPECT_EQ(r.date.month, 12);
    EXPECT_EQ(r.date.year, 2003);
  }
  EXPECT_EQ(std::string(records[0].text), "Opening Cash");
  EXPECT_EQ(std::string(records[1].text), "");
  EXPECT_EQ(widget_test::CompareWithGolden(run, "voucher_balanced", "tests/acctmain/golden"), "");
}

// Amounts that balance to the cent are balanced, whatever their sum as reals.
struct CentsCase {
  std::string name, script;
  std::vector<double> amounts;
};
void PrintTo(const CentsCase& c, std::ostream* os) { *os << c.name; }

class BalancedToTheCent : public VoucherEntry, public ::testing::WithParamInterface<CentsCase> {};

TEST_P(BalancedToTheCent, IsPostedWithEveryLine) {
  const CentsCase& c = GetParam();
  const auto run = Enter(c.script + "key Enter\nkey y\n" + kQuit);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const auto records = Records();
  ASSERT_EQ(records.size(), c.amounts.size());
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].amount, c.amounts[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Cents, BalancedToTheCent,
                         ::testing::Values(
                             // Dr Cash 30.30 against Cr P&L A/C 10.10 and the proposed Cr Capital 20.20.
                             CentsCase{"ThirtyThirtyAgainstTenTenAndTwentyTwenty",
                                       Line("", "", "30.3") + "wait 1\nkey Enter\nwait 1\nkey Enter\n" +
                                           Changed(4, "10.1") + "key Enter\n" + Line("", "", ""),
                                       {30.30, 10.10, 20.20}},
                             // 0.1 + 0.2 as reals is not 0.3; the credits are typed here.
                             CentsCase{"PointThreeAgainstPointOneAndPointTwo",
                                       Line("", "", ".3") + "wait 1\nkey Enter\nwait 1\nkey Enter\n" +
                                           Changed(3, ".1") + "key Enter\n" + "wait 1\nkey Enter\nwait 1\nkey Enter\n" +
                                           Changed(3, ".2") + "key Enter\n",
                                       {0.3, 0.1, 0.2}}),
                         [](const ::testing::TestParamInfo<CentsCase>& param) { return param.param.name; });

TEST_F(VoucherEntry, DebitExcessBelowOneIsNotBalancedAndTheDifferenceIsProposed) {
  // Dr Cash 100.50, Cr P&L A/C 100: the third line is proposed as Cr 0.5 on
  // Capital; the user quits there.
  const std::string script = Line("", "", "100.5") + "wait 1\nkey Enter\nwait 1\nkey Enter\n" + Changed(5, "100") +
                             "key Enter\n" + "snap proposed\nkey Esc\nkey y\n";
  const auto run = Enter(script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The third line's side and its proposed amount in the credit column.
  EXPECT_TRUE(widget_test::HasText(run.trace, 28, 205, 14, "Cr"));
  EXPECT_FALSE(Shown(run.trace, "Narration"));
  EXPECT_TRUE(Records().empty());
}

// A line takes at most 9999999999.99.
TEST_F(VoucherEntry, AProposedAmountPastTheLineLimitIsRefused) {
  // Two debits of 9999999999 propose a credit of 19999999998:
  // refused, the amount starts again empty and 9999999999 is taken.
  const std::string script = Line("", "", "9999999999") + Line("key Up\n", "", "9999999999") + Line("", "", "") +
                             "wait 1\nkey Enter\nwait 1\ntext 9999999999\nkey Enter\n" + kQuit;
  const auto run = Enter(script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Amount Too Large"));
  EXPECT_TRUE(Records().empty());
}

TEST_F(VoucherEntry, NarrationCountersAreExpandedForEachVoucher) {
  const std::string script = Line("", "", "500") + Line("", "", "") + "key Enter\nkey y\n" + "wait 1\n" +
                             Line("", "", "200") + Line("", "", "") + "key Enter\nkey y\n" + kQuit;
  const auto run = RunBooksScreen(folder, script, [](books_test::Probe&) {
    std::snprintf(acctmain::standardNarration, sizeof acctmain::standardNarration, "Bill No %%cn=100 dated");
    acctmain::EnterVouchers();
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const auto records = Records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(std::string(records[0].text), "Bill No 100 dated");
  EXPECT_EQ(records[0].voucherNumber, 1u);
  EXPECT_EQ(std::string(records[2].text), "Bill No 101 dated");
  EXPECT_EQ(records[2].voucherNumber, 2u);
  EXPECT_TRUE(folder.Exists("ab01.dat"));
}

TEST_F(VoucherEntry, IdleLogOutInTheMiddleOfAVoucherPostsNothing) {
  const std::string script = Line("", "", "1000") + "key Enter\nkey Enter\nwait 120\n";
  const auto run = RunBooksScreen(folder, script, [](books_test::Probe& probe) {
    books_test::LogOutAfterIdle_s(60);
    acctmain::EnterVouchers();
    probe.Equal(acctmain::nextVoucherNumber, 1u, "next voucher number");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_FALSE(Shown(run.trace, "Quit Y/N"));
  EXPECT_FALSE(Shown(run.trace, "Accept it"));
  EXPECT_TRUE(Records().empty());
}

// The posting run gets a header with a command vobk does not know: it
// ends with an error before it reads the request.
GlbFileSource screenGlbFile = nullptr;
GlbFile GlbFileRefusingThePosting(int16_t code) {
  GlbFile glb = screenGlbFile(code);
  if (code == 11) glb.accountNames.assign(accountCapacity + 1, "X");
  return glb;
}

TEST_F(VoucherEntry, FailedPostingKeepsTheNumberAndTheLines) {
  // vobk's own stop waits for a key, then acctmain's message; the
  // question again, declined; the lines are walked again, and the user quits.
  const std::string script = Line("", "", "1000") + Line("", "", "") + "key Enter\nkey y\nwait 1\nkey Enter\n" +
                             "wait 1\nkey Enter\nwait 1\nkey n\n" + kQuit;
  const auto run = RunBooksScreen(folder, script, [](books_test::Probe& probe) {
    screenGlbFile = CurrentProgramHooks().glbFileSource;
    fixture::UseGlbFileSource(&GlbFileRefusingThePosting);
    acctmain::EnterVouchers();
    probe.Equal(acctmain::nextVoucherNumber, 1u, "next voucher number");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Voucher Not Saved"));
  // The question comes again after the failure; nothing was posted.
  EXPECT_EQ(widget_test::TraceLines(run.trace, "\"Yes\"").size(), 3u);
  EXPECT_TRUE(Records().empty());
}

}  // namespace

namespace {

TEST_F(VoucherEntry, DeclinedVoucherIsOfferedAgainAndTheChangedAmountIsPosted) {
  // Dr Cash 100 against Cr P&L A/C 100, declined; walked again, Cash
  // becomes 150, P&L A/C stays, and the proposed Cr 50 on Capital closes it.
  const std::string script = Line("", "", "100") + Line("", "", "") + "text Rent\nkey Enter\nkey n\n" +
                             "wait 1\nkey Enter\nwait 1\nkey Enter\n" + Changed(3, "150") + "key Enter\n" +
                             Line("", "", "") + Line("", "", "") + "key Enter\nkey y\n" + kQuit;
  const auto run = Enter(
      script, [](books_test::Probe& probe) { probe.Equal(acctmain::nextVoucherNumber, 2u, "next voucher number"); });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const auto records = Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].amount, 150);
  EXPECT_EQ(records[0].Account(), kCash);
  EXPECT_EQ(records[1].amount, 100);
  EXPECT_EQ(records[1].Account(), kProfitAndLoss);
  EXPECT_EQ(records[2].amount, 50);
  EXPECT_EQ(records[2].Account(), kCapital);
  EXPECT_TRUE(records[2].IsCredit());
  EXPECT_EQ(std::string(records[0].text), "Rent");
}

TEST_F(VoucherEntry, UpAtTheAmountEditsNumberAndDateAndCountsTheLineOnce) {
  // Up at the amount; the number becomes 7; the date 20-12-2003; the
  // amount again.
  const std::string script =
      "key Enter\nkey Enter\ntext 100\nkey Up\nkey End\nkey Backspace\ntext 7\nkey Enter\n"
      "text 201203\nkey Enter\nkey Enter\n" +
      Line("", "", "") + "key Enter\nkey y\n" + kQuit;
  const auto run = Enter(script, [](books_test::Probe& probe) {
    probe.Equal(acctmain::nextVoucherNumber, 8u, "next voucher number");
    probe.Equal(static_cast<int>(currentDate.day), 20, "working date");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // Cash's running balance, shown under the amount: 100, never 200.
  EXPECT_TRUE(widget_test::HasText(run.trace, 378, 121, 14, "100"));
  EXPECT_FALSE(widget_test::HasText(run.trace, 378, 121, 14, "200"));
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].voucherNumber, 7u);
  EXPECT_EQ(records[0].date.day, 20);
  EXPECT_EQ(records[1].date.day, 20);
}

TEST_F(VoucherEntry, AVoucherNumberBeyondTheFieldIsRefusedNotWrapped) {
  // 9999999999 would wrap round to 1410065407; the largest number goes in.
  const std::string script =
      "key Enter\nkey Enter\ntext 100\nkey Up\nkey End\nkey Backspace\ntext 9999999999\n"
      "key Enter\nwait 1\nkey Enter\nwait 1\nkey End\nkey Backspace\ntext 4294967295\nkey Enter\n"
      "key Enter\nkey Enter\n" +
      Line("", "", "") + "key Enter\nkey y\n" + kQuit;
  const auto run = Enter(script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Voucher No. Too Large"));
  EXPECT_FALSE(Shown(run.trace, "1410065407"));
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].voucherNumber, 4294967295u);
  EXPECT_TRUE(widget_test::HasText(run.trace, 138, 49, 14, "4294967295"));
}

TEST_F(VoucherEntry, AmountsTooWideForTheirBoxesShowHashesNotFewerDigits) {
  // Cash debited 9999999999: the amount proposed for the credit, Cash's
  // balance and the debit total are all too wide for their nine characters.
  const std::string script =
      Line("", "", "9999999999") + "wait 1\nkey Enter\nwait 1\nkey Enter\nsnap wide\n" + "key Esc\nkey y\n";
  const auto run = Enter(script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // What each box shows at the end, the editor's own view while it edits aside.
  std::map<std::pair<int, int>, std::string> last;
  for (const auto& t : widget_test::DrawnTexts(run.trace)) last[{t.x, t.y}] = t.text;
  for (const auto& [at, text] : last) EXPECT_NE(text, "999999999") << at.first << "," << at.second;
  EXPECT_EQ((last[{378, 105}]), "#########");  // the debit amount
  EXPECT_EQ((last[{378, 121}]), "#########");  // Cash's balance
  EXPECT_EQ((last[{408, 426}]), "#########");  // the debit total
  EXPECT_EQ((last[{478, 190}]), "#########");  // the credit proposed
}

// A balancing line of 1234567890.25 is proposed in a box that shows nine
// characters: End shows its end, and Enter posts it whole, so the voucher
// balances.
TEST_F(VoucherEntry, ProposedAmountWiderThanItsBoxIsPostedWhole) {
  // A second debit of .25 in place of the credit proposed, then the credit
  // proposed for the difference.
  const std::string script = Line("", "", "1234567890") + "wait 1\nkey Up\nkey Enter\nwait 1\nkey Enter\n" +
                             Changed(10, ".25") + "key Enter\n" +
                             "wait 1\nkey Enter\nwait 1\nkey Enter\nkey End\nsnap proposed\nkey Enter\n" +
                             "text Paid in\nkey Enter\nkey y\n" + kQuit;
  const auto run = Enter(script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The third line's credit amount box, at (470, 235).
  EXPECT_EQ(fixture::PictureText(run.folder + "/proposed.png", 478, 240, 10, pc::kEgaPalette[gfx::kBlue]),
            "567890.25 ");
  const auto records = Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].amount, 1234567890);
  EXPECT_EQ(records[1].amount, 0.25);
  EXPECT_FALSE(records[1].IsCredit());
  EXPECT_TRUE(records[2].IsCredit());
  EXPECT_EQ(records[2].amount, 1234567890.25);
}

}  // namespace

namespace {

TEST_F(VoucherEntry, CreditTakingCashBelowZeroWarnsAndGoesOn) {
  const std::string script =
      "key Down\nkey Enter\nwait 1\nkey Enter\ntext 100\nkey Enter\nwait 1\nkey Enter\nsnap after\n" + kQuit;
  const auto run = Enter(script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Warning!!! Negative Cash"));
  // The line stays: the next one is proposed as a debit.
  EXPECT_TRUE(widget_test::HasText(run.trace, 28, 155, 14, "Dr"));
}

TEST(VoucherRows, ScrollMovesTheRowsFortyPixelsUp) {
  const auto run = widget_test::RunHeadless("", [](books_test::Probe& probe) {
    widget_test::PaintPattern();
    const widget_test::Screen before = widget_test::GrabScreen();
    acctmain::MoveScreenRegion(20, 140, 630, 370, 20, 100);
    const widget_test::Screen after = widget_test::GrabScreen();
    auto at = [](const widget_test::Screen& s, int x, int y) { return s[y * pc::kScreenWidth + x]; };
    int moved = 0, cleared = 0, outside = 0;
    for (int y = 0; y < pc::kScreenHeight; ++y) {
      for (int x = 0; x < pc::kScreenWidth; ++x) {
        const bool inside = x >= 20 && x <= 630;
        if (inside && y >= 100 && y < 340) moved += at(after, x, y) != at(before, x, y + 40);
        else if (inside && y >= 340 && y <= 370) cleared += at(after, x, y) != 3;
        else outside += at(after, x, y) != at(before, x, y);
      }
    }
    probe.Equal(moved, 0, "pixels not moved");
    probe.Equal(cleared, 0, "pixels not cleared");
    probe.Equal(outside, 0, "pixels changed outside");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
