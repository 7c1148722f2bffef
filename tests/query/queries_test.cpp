/*
 * Writes a handful of vouchers to a fresh folder, runs the real query program on them with
 * scripted keys and checks the texts it drew. Results are read back by pixel column from what was
 * drawn after the last "Output To:", so a check depends on the screen layout as well as on the
 * rows. The parameterised suite covers the eight operators on four columns; the remaining tests
 * cover sort direction, colours, cancelling, paging and the account name file. Entries have to be
 * written before Run, because the program reads them from the folder when it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/query/query_fixture.h"

namespace {

// The queries' vouchers: numbers, dates, first lines' accounts and amounts
// chosen so that each operator's ends show; a deleted voucher matches
// every condition and must never appear.
std::vector<VoucherSpec> Table() {
  // Number 25 lies between 20 and 30, so a query that forgot to skip deleted vouchers would show
  // an extra "25", for instance in the number query between 20 and 40.
  VoucherSpec gone = Voucher(25, Date(15, 5, 2003), 3, 100);
  gone.deleted = true;
  // 99.99 and 100.75 lie just off the whole amount 100, and 1 June follows 31 May although its day
  // is smaller. Accounts run 2, 3, 4, 2, 3, so account order differs from number order.
  return {Voucher(10, Date(1, 5, 2003), 2, 99.99),
          Voucher(20, Date(15, 5, 2003), 3, 100),
          gone,
          Voucher(30, Date(15, 5, 2003), 4, 100.75),
          Voucher(40, Date(31, 5, 2003), 2, 101),
          Voucher(50, Date(1, 6, 2003), 3, 250)};
}

// One query: the key that picks the column, the operator, the values to type and the rows to
// expect.
struct QueryCase {
  const char* name;
  const char* button;  // F1 voucher number, F2 date, F3 account, F4 amount
  // Position in the operator list, counted from 0: all, between, less, greater, at most, at least,
  // equal, not equal.
  int op;
  const char* value1;
  const char* value2;
  // Order counts: rows with equal keys are expected in table order, as in 10, 40 for account 2.
  std::vector<std::string> expected;  // voucher numbers shown, in order
};

// QueryTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class QueryOperatorTest : public QueryTest, public ::testing::WithParamInterface<QueryCase> {};

// The voucher numbers a query's result screen shows.
std::vector<std::string> ResultNumbers(const QueryRun& run) { return QueryRun::AtX(run.After("Output To:"), 13); }

// For F1, operator 1, "20" and "40" the keys are F1, Down, Enter, 2, 0, Enter, 4, 0, Enter, and
// then the closing Enter and Space.
std::string QueryScript(const QueryCase& c) {
  std::string script = K(c.button) + PickOperator(c.op);
  // Operator 0 takes no value, and only operator 1 takes a second one. Keys typed for a box that
  // does not open would go to the next screen instead.
  if (c.op != 0) script += Type(c.value1) + K("Enter");
  if (c.op == 1) script += Type(c.value2) + K("Enter");
  return script + K("Enter") + K("Space");
}

// Comparing whole lists catches missing, surplus and misplaced rows alike.
TEST_P(QueryOperatorTest, ShowsTheMatchingVouchersInKeyOrder) {
  WriteEntries(Table());
  const QueryRun run = Run(QueryScript(GetParam()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ResultNumbers(run), GetParam().expected);
}

using V = std::vector<std::string>;
// Amounts compare by whole units: 100.75 equals 100 and is not greater than it, and between 99 and
// 101 leaves out 99.99, which counts as 99. Dates are typed as day, month and two-digit year
// without hyphens. Account order groups the rows as 10, 40 (account 2), 20, 50 (account 3), 30
// (account 4). The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Operators, QueryOperatorTest,
    ::testing::Values(QueryCase{"NumberAll", "F1", 0, "", "", V{"10", "20", "30", "40", "50"}},
                      QueryCase{"NumberBetweenExcludesBothEnds", "F1", 1, "20", "40", V{"30"}},
                      QueryCase{"NumberBetweenTheWrongWayRound", "F1", 1, "40", "20", V{}},
                      QueryCase{"NumberLessThan", "F1", 2, "30", "", V{"10", "20"}},
                      QueryCase{"NumberGreaterThan", "F1", 3, "30", "", V{"40", "50"}},
                      QueryCase{"NumberLessThanEqualTo", "F1", 4, "30", "", V{"10", "20", "30"}},
                      QueryCase{"NumberGreaterThanEqualTo", "F1", 5, "30", "", V{"30", "40", "50"}},
                      QueryCase{"NumberEqualTo", "F1", 6, "30", "", V{"30"}},
                      QueryCase{"NumberNotEqualTo", "F1", 7, "30", "", V{"10", "20", "40", "50"}},
                      QueryCase{"NumberReadUpToItsPoint", "F1", 6, "30.9", "", V{"30"}},
                      QueryCase{"AmountAll", "F4", 0, "", "", V{"10", "20", "30", "40", "50"}},
                      QueryCase{"AmountEqualToTakesTheWholeUnit", "F4", 6, "100", "", V{"20", "30"}},
                      QueryCase{"AmountGreaterThan", "F4", 3, "100", "", V{"40", "50"}},
                      QueryCase{"AmountLessThanEqualTo", "F4", 4, "100", "", V{"10", "20", "30"}},
                      QueryCase{"AmountNotEqualTo", "F4", 7, "100", "", V{"10", "40", "50"}},
                      QueryCase{"AmountLessThan", "F4", 2, "100", "", V{"10"}},
                      QueryCase{"AmountBetween", "F4", 1, "99", "101", V{"20", "30"}},
                      QueryCase{"AmountGreaterThanEqualTo", "F4", 5, "101", "", V{"40", "50"}},
                      QueryCase{"DateAll", "F2", 0, "", "", V{"10", "20", "30", "40", "50"}},
                      QueryCase{"DateEqualTo", "F2", 6, "150503", "", V{"20", "30"}},
                      QueryCase{"DateGreaterThan", "F2", 3, "150503", "", V{"40", "50"}},
                      QueryCase{"DateLessThan", "F2", 2, "150503", "", V{"10"}},
                      QueryCase{"DateBetweenExcludesBothEnds", "F2", 1, "010503", "310503", V{"20", "30"}},
                      QueryCase{"DateGreaterThanEqualTo", "F2", 5, "310503", "", V{"40", "50"}},
                      QueryCase{"DateNotEqualTo", "F2", 7, "150503", "", V{"10", "40", "50"}},
                      QueryCase{"DateLessThanEqualToAcrossTheMonth", "F2", 4, "310503", "", V{"10", "20", "30", "40"}},
                      QueryCase{"AccountAll", "F3", 0, "", "", V{"10", "40", "20", "50", "30"}},
                      QueryCase{"AccountEqualTo", "F3", 6, "3", "", V{"20", "50"}},
                      QueryCase{"AccountLessThan", "F3", 2, "3", "", V{"10", "40"}},
                      QueryCase{"AccountGreaterThanEqualTo", "F3", 5, "3", "", V{"20", "50", "30"}},
                      QueryCase{"AccountGreaterThan", "F3", 3, "2", "", V{"20", "50", "30"}},
                      QueryCase{"AccountLessThanEqualTo", "F3", 4, "2", "", V{"10", "40"}},
                      QueryCase{"AccountBetween", "F3", 1, "2", "4", V{"20", "50"}},
                      QueryCase{"AccountNotEqualTo", "F3", 7, "3", "", V{"10", "40", "30"}}),
    [](const auto& instance) { return std::string(instance.param.name); });

class QueryScreenTest : public QueryTest {};

// The in-batch exchange sort, which decides among equal keys.
std::vector<std::string> ExchangeSorted(std::vector<std::pair<int, std::string>> items, bool ascending) {
  // The comparison is strict, so equal keys are not swapped with each other, but a swap with a
  // third item can carry one past its equal. Writing i + 1 < size() keeps the unsigned bound from
  // wrapping on an empty list.
  for (std::size_t i = 0; i + 1 < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (ascending ? items[i].first > items[j].first : items[i].first < items[j].first) std::swap(items[i], items[j]);
  std::vector<std::string> numbers;
  for (const auto& item : items) numbers.push_back(item.second);
  return numbers;
}

// Ascending, the expected numbers come out as 4, 7, 5, 2, 3, 6, 1. A stable sort would give 4, 7,
// 2, 5, 1, 3, 6 and fail here.
TEST_F(QueryScreenTest, BothDirectionsWithTies) {
  std::vector<VoucherSpec> vouchers;
  std::vector<std::pair<int, std::string>> keys;
  const int amounts[] = {5, 3, 5, 1, 3, 5, 2};
  for (int i = 0; i < 7; ++i) {
    // The added half is the same for all seven vouchers, so the whole amounts in keys give the
    // same order and the same ties.
    vouchers.push_back(Voucher(static_cast<uint32_t>(i + 1), Date(1, 5, 2003), 2, amounts[i] + 0.5));
    keys.push_back({amounts[i], std::to_string(i + 1)});
  }
  WriteEntries(vouchers);
  const QueryRun up = Run(K("F4") + PickOperator(0) + K("Enter") + K("Space"));
  EXPECT_EQ(ResultNumbers(up), ExchangeSorted(keys, true));
  // The second run uses the same folder and entries. The toggle is clicked before F4 so that the
  // query is already descending when it starts.
  const QueryRun down = Run(ClickToggleSort() + K("F4") + PickOperator(0) + K("Enter") + K("Space"));
  EXPECT_EQ(ResultNumbers(down), ExchangeSorted(keys, false));
  EXPECT_TRUE(down.Drew("Descending"));
  // The exchange sort reorders equal keys: the two 3s come as 5, 2.
  EXPECT_EQ(ResultNumbers(down), (std::vector<std::string>{"1", "3", "6", "5", "2", "7", "4"}));
}

// The key column of the result is blue, the rest yellow.
TEST_F(QueryScreenTest, SortKeyColumnIsBlue) {
  WriteEntries({Voucher(7, Date(1, 5, 2003), 2, 10)});
  const QueryRun run = Run(K("F2") + PickOperator(0) + K("Enter") + K("Space"));
  // Starting from -1, which is neither expected colour, makes a column that was not drawn fail the
  // checks below.
  int dateColour = -1, numberColour = -1;
  for (const Drawn& t : run.After("Output To:")) {
    if (t.x == 101) dateColour = t.colour;
    if (t.x == 13) numberColour = t.colour;
  }
  EXPECT_EQ(dateColour, 1);
  EXPECT_EQ(numberColour, 14);
}

TEST_F(QueryScreenTest, EscInTheDateBoxCancelsTheQuery) {
  WriteEntries(Table());
  // "15" is only the day of a date, so Esc arrives while the box holds an unfinished value; that
  // must cancel without the date error.
  const QueryRun run = Run(K("F2") + PickOperator(6) + Type("15") + K("Esc"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.find("Error In Date Format"), std::string::npos);
  EXPECT_FALSE(run.Drew("Screen"));
}

TEST_F(QueryScreenTest, EscInANumberBoxCancelsTheQuery) {
  WriteEntries(Table());
  // The first value of a between query is already accepted, so Esc is pressed in the second box.
  const QueryRun run = Run(K("F1") + PickOperator(1) + Type("20") + K("Enter") + K("Esc"));
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(run.Drew("Screen"));
}

// Twenty two-line vouchers: nine to a page.
class PageJumpTest : public QueryTest {
 protected:
  void SetUp() override {
    std::vector<VoucherSpec> vouchers;
    // Numbers start at 1, so in number order voucher n is also row n of the result.
    for (uint32_t n = 1; n <= 20; ++n) vouchers.push_back(Voucher(n, Date(1, 5, 2003), 2, 10));
    WriteEntries(vouchers);
  }
  // Leaves the program on the first page, so each test adds its own moves and the Esc that ends
  // them.
  std::string Start() { return K("F1") + PickOperator(0) + K("Enter"); }
  // Collects the "From a-b Of n" text of the pages in drawing order, which gives a history of the
  // moves that succeeded.
  std::vector<std::string> Figures(const QueryRun& run) {
    std::vector<std::string> figures;
    for (const Drawn& t : run.After("Output To:"))
      if (t.x == 450 && t.y == 15) figures.push_back(t.text);
    return figures;
  }
};

// Up on the first page and a jump of 30 from row 2 both leave the twenty rows. Each opens the box,
// and the Enter that follows closes it. Only Down draws a new page, hence two figures.
TEST_F(PageJumpTest, JumpsOutsideTheResultShowTheOkBox) {
  const QueryRun run =
      Run(Start() + K("Up") + K("Enter") + K("Down") + K("F1") + Type("30") + K("Enter") + K("Enter") + K("Esc"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Figures(run), (std::vector<std::string>{"From 1-9 Of 20", "From 2-10 Of 20"}));
  int boxes = 0;
  // The comparison adds 1 for a match and 0 otherwise, over the texts of the whole run.
  for (const Drawn& t : run.texts) boxes += t.text == "Can't Go To New Destination";
  EXPECT_EQ(boxes, 2);
}

TEST_F(PageJumpTest, PagesMoveByTheButtons) {
  // ">> 1 " starts at the page's second voucher; "+/- n: " n vouchers after
  // its first (0: the same page again, -1: one before it); "1 << " on the
  // first page has nowhere to go.
  const QueryRun run = Run(Start() + K("Down") + K("F1") + Type("0") + K("Enter") + K("F1") + Type("-1") + K("Enter") +
                           K("Up") + K("Enter") + K("Esc"));
  EXPECT_EQ(run.status, 0);
  // The last Up is refused and adds no fifth entry.
  EXPECT_EQ(Figures(run),
            (std::vector<std::string>{"From 1-9 Of 20", "From 2-10 Of 20", "From 2-10 Of 20", "From 1-9 Of 20"}));
  // The column holds the rows of all pages drawn, one after another. The first page fills indexes
  // 0 to 8, so index 9 is the top row of the second page, voucher 2.
  const std::vector<std::string> numbers = QueryRun::AtX(run.After("Output To:"), 13);
  ASSERT_GE(numbers.size(), 10u);
  EXPECT_EQ(numbers[9], "2");
}

// A result of exactly one page: the page end comes, a key reads on, finds
// the end of the run and waits for a last key.
TEST_F(QueryScreenTest, ResultOfOnePageEndsAfterTwoKeys) {
  std::vector<VoucherSpec> vouchers;
  for (uint32_t n = 1; n <= 9; ++n) vouchers.push_back(Voucher(n, Date(1, 5, 2003), 2, 10));
  WriteEntries(vouchers);
  const QueryRun run = Run(K("F1") + PickOperator(0) + K("Enter") + K("Space") + K("Space"));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Drew("From 1-9 Of 9"));
}

}  // namespace

namespace {

// The account query sorts the names through "SRTFILE2" (left on disk, one
// 80-byte slot per account in table order); the result is in account
// order (here descending) and every row still shows its own account's
// name, though the names were sorted.
TEST_F(QueryScreenTest, AccountQueryKeepsNamesWithTheirAccounts) {
  // Must be set before Run, which writes GLBFILE from glb. Accounts count from 0, so "Zeta Stores"
  // is 2, "alpha Bank" 3 and "Mid Rent" 4; their alphabetical order differs, so a row named by
  // sorted position would show the wrong name.
  glb.accountNames = {"Cash", "P&L A/C", "Zeta Stores", "alpha Bank", "Mid Rent"};
  WriteEntries(
      {Voucher(1, Date(1, 5, 2003), 4, 10), Voucher(2, Date(1, 5, 2003), 2, 10), Voucher(3, Date(1, 5, 2003), 3, 10)});
  const QueryRun run =
      Run(ClickToggleSort() + K("F3") + PickOperator(3) + Type("1") + K("Enter") + K("Enter") + K("Space"));
  EXPECT_EQ(run.status, 0);
  // Descending: accounts 4, 3, 2.
  EXPECT_EQ(ResultNumbers(run), (std::vector<std::string>{"1", "3", "2"}));
  // Vouchers have two lines, the debit and a credit on account 0, so "Cash" follows each debit's
  // name.
  EXPECT_EQ(QueryRun::AtX(run.After("Output To:"), 203),
            (std::vector<std::string>{"Mid Rent", "Cash", "alpha Bank", "Cash", "Zeta Stores", "Cash"}));
  const std::vector<uint8_t> slots = folder.ReadFile("SRTFILE2");
  // Five slots of 80 bytes make 400; the assertion stops the test before the loop could read past
  // a shorter file.
  ASSERT_EQ(slots.size(), 5u * 80);
  for (std::size_t i = 0; i < glb.accountNames.size(); ++i)
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slots.data() + 80 * i)), glb.accountNames[i]);
  EXPECT_FALSE(folder.Exists("SRTFILE"));
}

}  // namespace

namespace {

// Without its name file the account query cannot run: error 101 and status 1.
TEST_F(QueryScreenTest, AccountQueryWithoutItsNameFileStops) {
  WriteEntries(Table());
  // A folder with that name keeps the program from creating the file.
  folder.MakeFolder("SRTFILE2");
  const QueryRun run = Run(K("F3") + K("Space"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Error: 101 "), std::string::npos);
  // The failed query must leave the exchange file as Run wrote it.
  EXPECT_EQ(folder.ReadFile("prsc"), exchangeBytes);
}

}  // namespace
