// Modifying and deleting a posted voucher with the real vobk: in place when
// the number of lines stays, replaced when it changes, and what the
// screens refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acctmain/books/books.h"
#include "acctmain/books/modify_routes.h"
#include "common/file_names.h"
#include "platform/gfx.h"
#include "platform/palette.h"
#include "tests/acctmain/books_screen.h"
#include "tests/support/picture_cells.h"
#include "tests/support/voucher_table.h"

using namespace common;
using namespace entries;

namespace {

using books_test::kCapital;
using books_test::kCash;
using books_test::kSales;
using books_test::RunBooksScreen;
using books_test::Shown;

std::string Changed(int oldLength, const std::string& amount) {
  std::string keys = "key End\n";
  for (int i = 0; i < oldLength; ++i) keys += "key Backspace\n";
  return keys + "text " + amount + "\n";
}
// Side and account kept, the amount changed (or kept when empty). After
// each line the screen looks for a key typed ahead: the pause keeps the
// next line's keys from it.
std::string Line(const std::string& accountKeys, const std::string& amountKeys) {
  return "wait 1\nkey Enter\nwait 1\n" + accountKeys + "key Enter\n" + amountKeys + "key Enter\nwait 1\n";
}

class PostedVoucher : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.WriteAccounts(books_test::SampleAccounts());
    folder.WriteEntries(
        {{fixture::Date(25, 12, 2003), 1, {{false, kCash, 1000, "Paid in"}, {true, kCapital, 1000, ""}}}});
    before = Entries();
  }
  std::vector<uint8_t> Entries() const { return folder.ReadFile(fileNameTable[kEntriesFile]); }
  std::vector<EntryRecord> Records() const { return fixture::DecodeEntriesFile(Entries()); }
  widget_test::RunResult Modify(const std::string& script, int32_t id = 0) {
    return RunBooksScreen(folder, script, [id](books_test::Probe&) { acctmain::ModifyVoucher(id); });
  }
  fixture::CompanyFolder folder;
  std::vector<uint8_t> before;
};

TEST_F(PostedVoucher, SameNumberOfLinesIsRewrittenInPlace) {
  const auto run = Modify(Line("", Changed(4, "1500")) + Line("", Changed(4, "1500")) + "key Enter\nkey y\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Paid in"));
  ASSERT_EQ(Entries().size(), before.size());
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].amount, 1500);
  EXPECT_EQ(records[1].amount, 1500);
  EXPECT_FALSE(records[0].IsDeleted());
  EXPECT_EQ(records[0].Account(), kCash);
  EXPECT_EQ(records[1].Account(), kCapital);
  EXPECT_TRUE(records[1].IsCredit());
  EXPECT_EQ(std::string(records[0].text), "Paid in");
  EXPECT_EQ(records[1].voucherNumber, 1u);
}

TEST_F(PostedVoucher, AnotherNumberOfLinesReplacesTheVoucher) {
  // Capital 600, and the proposed 400 Cr put on Sales (the S after Capital).
  const auto run = Modify(Line("", "") + Line("", Changed(4, "600")) + Line("key s\n", "") + "key Enter\nkey y\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const auto records = Records();
  ASSERT_EQ(Entries().size(), 5 * 44u);
  ASSERT_EQ(records.size(), 5u);
  EXPECT_TRUE(records[0].IsDeleted());
  EXPECT_TRUE(records[1].IsDeleted());
  struct Expected {
    bool credit;
    int account;
    double amount;
  } expected[] = {{false, kCash, 1000}, {true, kCapital, 600}, {true, kSales, 400}};
  for (int i = 0; i < 3; ++i) {
    const EntryRecord& r = records[2 + i];
    EXPECT_FALSE(r.IsDeleted()) << i;
    EXPECT_EQ(r.IsCredit(), expected[i].credit) << i;
    EXPECT_EQ(r.Account(), expected[i].account) << i;
    EXPECT_EQ(r.amount, expected[i].amount) << i;
    EXPECT_EQ(r.voucherNumber, 1u) << i;
    EXPECT_EQ(r.HasMoreRecords(), i < 2) << i;
  }
  EXPECT_EQ(std::string(records[2].text), "Paid in");
}

TEST_F(PostedVoucher, EscWhileWalkingStoresNothing) {
  // Past the first line, Esc at the side of the second.
  const auto run = Modify(Line("", Changed(4, "1500")) + "key Esc\nkey y\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(Entries(), before);
}

TEST_F(PostedVoucher, LineOnAnAccountBeyondTheChartIsNotTaken) {
  folder.WriteEntries({{fixture::Date(25, 12, 2003), 1, {{false, 50, 1000, "Paid in"}, {true, kCapital, 1000, ""}}}});
  before = Entries();
  // The message (after vobk's own, when it refuses the voucher itself).
  const auto run = Modify("key Enter\nwait 1\nkey Enter\n");
  EXPECT_TRUE(Shown(run.trace, "Voucher Names An Unknown Account") || Shown(run.trace, "Voucher Not Read"));
  EXPECT_FALSE(Shown(run.trace, "Select Account"));
  EXPECT_EQ(Entries(), before);
}

// The limits of a voucher's amounts: a line takes at most 9999999999.99,
// each column's total at most 999999999999.99.
TEST_F(PostedVoucher, LineAmountPastTheLimitIsNotTaken) {
  folder.WriteEntries(
      {{fixture::Date(25, 12, 2003), 1, {{false, kCash, 1e11, "Paid in"}, {true, kCapital, 1e11, ""}}}});
  before = Entries();
  const auto run = Modify("key Enter\nwait 1\nkey Enter\n");
  EXPECT_TRUE(Shown(run.trace, "Voucher Amount Too Large"));
  EXPECT_FALSE(Shown(run.trace, "Select Account"));
  EXPECT_EQ(Entries(), before);
}

TEST_F(PostedVoucher, DebitTotalPastItsLimitIsNotCounted) {
  // 101 debits of 9999999999 and 99 credits: a hundred debits make
  // 999999999900, the 101st is refused; made 1, it is counted, and the
  // user quits at the next line.
  std::vector<fixture::VoucherLineSpec> lines(101, {false, kCash, 9999999999.0, ""});
  lines.insert(lines.end(), 99, {true, kCapital, 9999999999.0, ""});
  folder.WriteEntries({{fixture::Date(25, 12, 2003), 1, lines}});
  before = Entries();
  std::string script;
  for (int i = 0; i < 100; ++i) script += Line("", "");
  script += "wait 1\nkey Enter\nwait 1\nkey Enter\nkey Enter\nwait 1\nkey Enter\nwait 1\n" + Changed(10, "1") +
            "key Enter\nwait 1\nkey Esc\nkey y\n";
  const auto run = Modify(script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Total Too Large"));
  EXPECT_FALSE(Shown(run.trace, "Voucher Amount Too Large"));
  EXPECT_EQ(Entries(), before);
}

// An amount of ten digits before the point and two after, thirteen
// characters in a box that shows nine and the caret's cell: the caret walks
// it to its end, the character under it always shown, nothing is drawn
// beside the box, and Enter keeps the amount.
TEST_F(PostedVoucher, AmountWiderThanItsBoxIsWalkedWholeAndKept) {
  folder.WriteEntries({{fixture::Date(25, 12, 2003),
                        1,
                        {{false, kCash, 1234567890.25, "Paid in"}, {true, kCapital, 1234567890.25, ""}}}});
  before = Entries();
  std::string walk = "snap right0\n";
  for (int i = 1; i <= 13; ++i) walk += "key Right\nsnap right" + std::to_string(i) + "\n";
  const auto run = Modify(Line("", walk) + Line("", "") + "key Enter\nkey y\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The view after each Right: the caret moves through the nine cells, then
  // the view follows it, so that it never stands on a character not drawn;
  // past the last character it stands in the caret's own cell.
  const std::vector<std::string> views = {"123456789", "123456789", "123456789", "123456789", "123456789",
                                          "123456789", "123456789", "123456789", "123456789", "234567890",
                                          "34567890.", "4567890.2", "567890.25", "567890.25"};
  const std::string first = run.folder + "/right0.png";
  for (std::size_t i = 0; i < views.size(); ++i) {
    const std::string picture = run.folder + "/right" + std::to_string(i) + ".png";
    // The debit amount box (370,100)-(466,118): its text from (378,105).
    EXPECT_EQ(fixture::PictureText(picture, 378, 105, 10, pc::kEgaPalette[gfx::kBlue]), views[i] + " ") << i;
    EXPECT_EQ(fixture::PixelsChangedAround(picture, first, {370, 100, 466, 118}, 24), 0) << i;
  }
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].amount, 1234567890.25);
  EXPECT_EQ(records[1].amount, 1234567890.25);
  EXPECT_FALSE(records[0].IsDeleted());
}

TEST_F(PostedVoucher, PickedVoucherIsDeletedOnlyWhenConfirmed) {
  const auto kept = RunBooksScreen(folder, "key n\n", [](books_test::Probe& probe) {
    probe.Check(!acctmain::DeletePickedVoucher(0, 0), "declined");
  });
  EXPECT_EQ(kept.status, 0);
  EXPECT_EQ(kept.failures, "");
  EXPECT_EQ(Entries(), before);

  const auto run = RunBooksScreen(
      folder, "key y\n", [](books_test::Probe& probe) { probe.Check(acctmain::DeletePickedVoucher(0, 0), "deleted"); });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Sure To Delete This Transaction?"));
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].IsDeleted());
  EXPECT_TRUE(records[1].IsDeleted());
}

TEST_F(PostedVoucher, VanishedVoucherIsNeverDeleted) {
  const auto run = RunBooksScreen(folder, "key Enter\n", [](books_test::Probe& probe) {
    probe.Check(!acctmain::DeletePickedVoucher(0, -1), "refused");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Voucher Not Found"));
  EXPECT_TRUE(widget_test::TraceLines(run.trace, "run vobk").empty());
  EXPECT_EQ(Entries(), before);
}

}  // namespace

namespace {

TEST_F(PostedVoucher, LongNarrationOfManyLinesIsTakenBounded) {
  // Twelve lines of 26 characters each: more text than the narration holds.
  std::vector<fixture::VoucherLineSpec> lines;
  for (int i = 0; i < 12; ++i) lines.push_back({i % 2 == 1, i % 2 ? kCapital : kCash, 10, std::string(26, 'a' + i)});
  folder.WriteEntries({{fixture::Date(25, 12, 2003), 1, lines}});
  before = Entries();
  const auto run = Modify("key Esc\nkey y\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(Entries(), before);
}

}  // namespace

namespace {

TEST_F(PostedVoucher, DeclinedLongerWalkStillGoesBackInPlace) {
  // First walk: Capital 600 and a proposed third line of 400, declined.
  // Second walk: Capital back to 1000, balanced on two lines: in place.
  const std::string firstWalk =
      Line("", "") + Line("", Changed(4, "600")) + Line("", "") + "key Enter\nwait 1\nkey n\n";
  const std::string secondWalk = Line("", "") + Line("", Changed(3, "1000")) + "key Enter\nkey y\n";
  const auto run = Modify(firstWalk + secondWalk);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  ASSERT_EQ(Entries().size(), before.size());
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].amount, 1000);
  EXPECT_FALSE(records[1].IsDeleted());
  EXPECT_FALSE(records[1].HasMoreRecords());
}

}  // namespace
