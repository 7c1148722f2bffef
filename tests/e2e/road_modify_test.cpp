// Changing the books afterwards, as the bookkeeper does it: Transactions,
// Modify Old, by date (a voucher rewritten in place) and by account name
// (a voucher that grows a line replaced at the end of the file), Delete
// Voucher (the next voucher of as many lines taking its place); the
// entries file byte for byte after each, and the trial balance on top.
#include <gtest/gtest.h>

#include "tests/e2e/road.h"

namespace road {
namespace {

class RoadModify : public RoadSuite {};

TEST_F(RoadModify, ByDateRewritesTheVoucherInPlace) {
  // 15-5-2024 has vouchers 3 and 4; the rent of 4000 becomes 3500.
  Bookkeeper clerk = Clerk();
  clerk.SetDate(Day(15, 5)).Key("t", 1).Key("m", 1).Key("d", 2).Snap("day_book").Key("Down").Key("Enter", 2);
  clerk.WalkVoucher({350000, 350000}, {400000, 400000}).Wait(1).Key("b", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("Select Entry Through"));
  EXPECT_GE(run.Showed("Shop Rent"), 1);
  for (Line& line : books.Live(4).lines) line.cents = 350000;
  EXPECT_EQ(Difference(drive.DataFile("data1/ensif.dat"), books.EntriesFile(), 44), "");
  // Cash was -200.40 after the rent; now 299.60.
  EXPECT_EQ(books.Balance(0, Day(1, 4), Day(15, 5), true), 29960);
}

// Up at the first amount of the walk: the voucher moves to another date,
// still in its place in the file.
TEST_F(RoadModify, ByDateMovesTheVoucherToAnotherDate) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(Day(15, 5)).Key("t", 1).Key("m", 1).Key("d", 2).Key("Down").Key("Enter", 2);
  clerk.Wait().Key("Enter", 1).Key("Enter").Key("Up").Key("Enter").Key("End");
  for (int i = 0; i < 10; ++i) clerk.Key("Backspace");
  clerk.Type("160524").Key("Enter", 1);
  clerk.Wait().Key("Enter", 1).Key("Enter").Key("Enter", 1).Key("Enter").Key("y", 1);
  clerk.Key("b", 1).Key("d", 1).Key("d", 2).Snap("day_book").Key("Esc", 1).Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  books.Live(4).date = Day(16, 5);
  EXPECT_EQ(Difference(drive.DataFile("data1/ensif.dat"), books.EntriesFile(), 44), "");
}

// A voucher of amounts below one walked with Enter on each: every amount
// kept, the voucher stored again as it was.
TEST_F(RoadModify, AmountsBelowOneAreKeptByEnter) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(Day(20, 6)).Key("t", 1).Key("m", 1).Key("d", 2).Key("Down").Key("Enter", 2);
  clerk.WalkVoucher({0, 0, 0}, {30, 10, 20}).Wait(1).Key("b", 1);
  const std::vector<uint8_t> entries = drive.DataFile("data1/ensif.dat");
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_GE(run.Showed("Bill No 101"), 1);  // voucher 6: 0.30 against 0.10 and 0.20
  EXPECT_EQ(run.Showed("  Accept"), 1);
  EXPECT_EQ(drive.DataFile("data1/ensif.dat"), entries);
  ASSERT_EQ(books.vouchers.size(), 6u);
  EXPECT_EQ(Difference(entries, books.EntriesFile(), 44), "");
}

TEST_F(RoadModify, ByAccountNameReplacesAVoucherThatGrowsALine) {
  // Ravi Stores' ledger, May, voucher 3: Sales takes 2000.35 of it, the
  // proposed third line of 500 goes to Interest.
  Bookkeeper clerk = Clerk();
  clerk.SetDate(Day(20, 6)).Key("t", 1).Key("m", 1).Key("a", 2);
  clerk.Raw(clerk.AccountKeys("Cash", "Ravi Stores")).Key("Enter", 2);
  clerk.Key("Down").Key("Enter", 2).Snap("may").Key("Enter", 2);
  clerk.Wait().Key("Enter", 1).Key("Enter").Key("Enter", 1);  // Dr Ravi Stores kept
  clerk.Wait().Key("Enter", 1).Key("Enter").Raw(Bookkeeper::AmountKeys(250035, 200035)).Key("Enter", 1);
  clerk.Wait().Key("Enter", 1).Raw(clerk.AccountKeys("Sales A/c", "Interest")).Key("Enter").Key("Enter", 1);
  clerk.Key("Enter").Key("y", 2);                 // narration kept, "  Accept"
  clerk.Key("Esc", 1).Key("Esc", 1).Key("b", 1);  // the month's vouchers, the months
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(DrawnInOrder(run, {"Select Entry Account No", "Monthly Summary Of A/c Ravi Stores",
                               "Journal Vouchers Of A/c Ravi Stores for month May", "Voucher No.",
                               "Journal Vouchers Of A/c Ravi Stores for month May", "Main Menu"}),
            "");
  Voucher replaced = books.Live(3);
  books.Live(3).deleted = true;
  replaced.lines = {{"Ravi Stores", false, 250035}, {"Sales A/c", true, 200035}, {"Interest", true, 50000}};
  books.Post(replaced);
  EXPECT_EQ(Difference(drive.DataFile("data1/ensif.dat"), books.EntriesFile(), 44), "");
}

TEST_F(RoadModify, DeletedVoucherLeavesItsPlaceToTheNextOne) {
  // Voucher 3 of 15-5-2024 deleted; then a new voucher of two lines, which
  // vobk writes where the deleted one was. (The standard narration is a
  // setting of the run: this run has none.)
  Bookkeeper clerk = Clerk();
  clerk.SetDate(Day(15, 5)).Key("t", 1).Key("d", 2).Key("Enter", 1).Key("y", 1).Snap("another").Key("n", 1);
  clerk.Key("b", 1);
  books.Live(3).deleted = true;
  clerk.EnterVouchers(Day(15, 5), {{{{"Cash", false, 10000}, {"Sales A/c", true, 10000}}, "Cash Sale", ""}},
                      books.Balance(0, Day(1, 4), Day(15, 5), true));
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Sure To Delete This Transaction?"), 1);
  EXPECT_EQ(run.Showed("Delete Another ?"), 1);
  // Cash stays below zero: -200.40 + 100.
  EXPECT_EQ(run.Showed("Warning!!! Negative Cash"), 1);
  ASSERT_EQ(books.vouchers[2].number, 7u);
  EXPECT_EQ(Difference(drive.DataFile("data1/ensif.dat"), books.EntriesFile(), 44), "");
}

}  // namespace
}  // namespace road
