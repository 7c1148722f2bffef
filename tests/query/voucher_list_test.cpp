#include <gtest/gtest.h>

#include "tests/query/query_fixture.h"

namespace {

class VoucherListTest : public QueryTest {};

// The voucher numbers of a run's rows, page by page: a page ends where the
// "From" figures are drawn.
std::vector<std::vector<std::string>> Pages(const QueryRun& run) {
  std::vector<std::vector<std::string>> pages(1);
  for (const Drawn& t : run.texts) {
    if (t.x == 450 && t.y == 15) {
      pages.back().push_back(t.text);
      pages.emplace_back();
    } else if (t.x == 13) {
      pages.back().push_back(t.text);
    }
  }
  pages.pop_back();
  return pages;
}

TEST_F(VoucherListTest, EmptyFileShowsNoVoucherAndAnyOtherKeyEnds) {
  WriteEntries({});
  const QueryRun run = Run(std::string() + K("Space"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Pages(run), (std::vector<std::vector<std::string>>{{"From 0-0 Of 0"}}));
  EXPECT_TRUE(run.Drew("Random"));
  EXPECT_TRUE(run.Drew("Ascending"));
  EXPECT_TRUE(run.Drew("ToggleSort"));
}

// A company without vouchers yet has no entries file: the empty list,
// without a word, and it is not created.
TEST_F(VoucherListTest, MissingEntriesFileIsNotCreatedAndListsNothing) {
  const QueryRun run = Run(std::string() + K("Space") + K("Space"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.find("Entries File can't be opened"), std::string::npos) << run.output;
  EXPECT_EQ(Pages(run), (std::vector<std::vector<std::string>>{{"From 0-0 Of 0"}}));
  EXPECT_FALSE(folder.Exists("ensif.dat"));
}

// One that is there and cannot be read is said, and the run ends with
// status 1 after its empty list.
TEST_F(VoucherListTest, UnreadableEntriesFileIsSaid) {
  folder.MakeFolder("ensif.dat");
  const QueryRun run = Run(std::string() + K("Space") + K("Space"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Entries File can't be opened"), std::string::npos) << run.output;
  EXPECT_EQ(Pages(run), (std::vector<std::vector<std::string>>{{"From 0-0 Of 0"}}));
}

// Nine two-line vouchers fill the page: the page end comes before the tenth
// is drawn. A three-line voucher that starts on the last row goes on at the
// top of the next page, whose figures start with the voucher after it.
TEST_F(VoucherListTest, PagesBreakAfterEighteenRows) {
  std::vector<VoucherSpec> vouchers;
  for (uint32_t n = 1; n <= 9; ++n) vouchers.push_back(Voucher(n, Date(1, 5, 2003), 2, 10));
  for (uint32_t n = 10; n <= 17; ++n) vouchers.push_back(Voucher(n, Date(2, 5, 2003), 2, 10));
  vouchers.push_back(Voucher(18, Date(2, 5, 2003), 3, 10, 0));  // one line: row 17
  vouchers.push_back(Voucher(19, Date(3, 5, 2003), 3, 30, 2));  // three lines from row 18
  vouchers.push_back(Voucher(20, Date(4, 5, 2003), 4, 40));
  WriteEntries(vouchers);
  const QueryRun run = Run(std::string() + K("Space") + K("Space") + K("Space"));
  EXPECT_EQ(run.status, 0);
  const auto pages = Pages(run);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "From 1-9 Of 20"}));
  EXPECT_EQ(pages[1],
            (std::vector<std::string>{"10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "From 10-19 Of 20"}));
  EXPECT_EQ(pages[2], (std::vector<std::string>{"20", "From 20-20 Of 20"}));
  // The two credit lines of voucher 19 start the third page.
  std::vector<int> nameRows;
  for (const Drawn& t : run.After("From 10-19 Of 20"))
    if (t.x == 203) nameRows.push_back(t.y);
  EXPECT_EQ(nameRows, (std::vector<int>{80, 100, 120, 140}));
}

TEST_F(VoucherListTest, DeletedVouchersAreNeitherListedNorCounted) {
  VoucherSpec gone = Voucher(2, Date(1, 5, 2003), 2, 10);
  gone.deleted = true;
  WriteEntries({Voucher(1, Date(1, 5, 2003), 2, 10), gone, Voucher(3, Date(1, 5, 2003), 3, 10)});
  const QueryRun run = Run(std::string() + K("Space"));
  EXPECT_EQ(Pages(run), (std::vector<std::vector<std::string>>{{"1", "3", "From 1-2 Of 2"}}));
}

// A file cut inside its last voucher (a crash while it was written): the
// voucher is neither listed nor counted, and nothing is written.
TEST_F(VoucherListTest, ShortTailIsIgnored) {
  WriteEntries({Voucher(1, Date(1, 5, 2003), 2, 10), Voucher(2, Date(1, 5, 2003), 3, 10)});
  std::vector<uint8_t> bytes = folder.ReadFile("ensif.dat");
  bytes.resize(bytes.size() - 44 - 10);
  folder.WriteFile("ensif.dat", bytes);
  const QueryRun run = Run(std::string() + K("Space"));
  EXPECT_EQ(Pages(run), (std::vector<std::vector<std::string>>{{"1", "From 1-1 Of 1"}}));
  EXPECT_EQ(folder.ReadFile("ensif.dat"), bytes);
  EXPECT_EQ(folder.ReadFile("prsc"), exchangeBytes);
}

// A number or an amount too wide for its column shows '#' in its place.
// (An account beyond the table is damage: the list is refused, frame_test.)
TEST_F(VoucherListTest, RowTextsStayInTheirColumns) {
  VoucherSpec voucher = Voucher(3000000000u, Date(31, 12, 2003), 4, 123456789012.5);
  WriteEntries({voucher});
  const QueryRun run = Run(std::string() + K("Space"));
  EXPECT_EQ(QueryRun::AtX(run.texts, 13), (std::vector<std::string>{"########"}));
  EXPECT_EQ(QueryRun::AtX(run.texts, 93), (std::vector<std::string>{"31-12-2003"}));
  EXPECT_EQ(QueryRun::AtX(run.texts, 203), (std::vector<std::string>{"Rent", "Cash"}));
  EXPECT_EQ(QueryRun::AtX(run.texts, 388), (std::vector<std::string>{"#############"}));
  EXPECT_EQ(QueryRun::AtX(run.texts, 538), (std::vector<std::string>{"#############"}));
}

TEST_F(VoucherListTest, ToggleSortFlipsTheOrderText) {
  WriteEntries({Voucher(1, Date(1, 5, 2003), 2, 10)});
  const QueryRun run = Run(std::string() + K("F5"));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Drew("Descending"));
}

}  // namespace
