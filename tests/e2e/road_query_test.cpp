// Transactions, Vouchers Query: acctmain runs query.dat in the company's
// folder, once for each kind of query (voucher number, date, account,
// amount), each shown on the screen in its key's order, and once writing
// the listing into a file; the books stay as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "tests/e2e/road.h"

namespace road {
namespace {

// One key for the query program, with the polls it takes to be read.
std::string QueryKey(const std::string& name) {
  std::string keys = "key " + name + "\n";
  for (int i = 0; i < 12; ++i) keys += "wait 1\n";
  return keys;
}

std::string QueryText(const std::string& text) {
  std::string keys;
  for (char c : text) keys += QueryKey(std::string(1, c));
  return keys;
}

struct QueryCase {
  const char* what;
  const char* button;  // F1 voucher number, F2 date, F3 account, F4 amount
  int op;              // the operator list: All, Between, <, >, <=, >=, =, !=
  const char* value1;
  const char* value2;
  std::vector<std::string> expected;  // the voucher numbers shown, in order
};

// Per query run: the texts drawn at x = 13 after its last "Output To:".
std::vector<std::vector<std::string>> ResultNumbers(const std::string& trace) {
  std::vector<std::vector<std::string>> results;
  std::istringstream in(trace);
  std::vector<std::string> current;
  for (std::string line; std::getline(in, line);) {
    long long ms = 0;
    int x = 0, y = 0, colour = 0;
    char text[128] = {};
    if (line.find(" run query.dat") != std::string::npos) {
      results.emplace_back();
      continue;
    }
    if (results.empty()) continue;
    if (std::sscanf(line.c_str(), "%lld text %d %d %d \"%127[^\"]\"", &ms, &x, &y, &colour, text) != 5) continue;
    if (std::string(text) == "Output To:") results.back().clear();
    else if (x == 13) results.back().push_back(text);
  }
  return results;
}

class RoadQuery : public RoadSuite {};

TEST_F(RoadQuery, EachKindOfQueryShowsItsVouchersAndAListingGoesToAFile) {
  const QueryCase cases[] = {
      {"numbers above 4", "F1", 3, "4", "", {"5", "6"}},
      {"dated 15-5-2024", "F2", 6, "150524", "", {"3", "4"}},
      {"first line's account above 4", "F3", 3, "4", "", {"2", "4", "3"}},
      {"amounts between 1000 and 3000", "F4", 1, "1000", "3000", {"2", "5", "3"}},
  };
  Bookkeeper clerk = Clerk();
  clerk.Key("t", 1);
  for (const QueryCase& c : cases) {
    clerk.Key("v", 2).Raw(QueryKey(c.button));  // the list drops keys typed before it ends
    for (int i = 0; i < c.op; ++i) clerk.Raw(QueryKey("Down"));
    clerk.Raw(QueryKey("Enter"));
    if (c.op != 0) clerk.Raw(QueryText(c.value1) + QueryKey("Enter"));
    if (c.op == 1) clerk.Raw(QueryText(c.value2) + QueryKey("Enter"));
    clerk.Raw(QueryKey("Enter") + QueryKey("Space")).Wait(1);  // "Output To:" the screen
  }
  // Every voucher by number, into "list.txt" of the company's folder.
  clerk.Key("v", 2).Raw(QueryKey("F1") + QueryKey("Enter") + QueryKey("Down") + QueryKey("Down") + QueryKey("Enter"));
  clerk.Raw(QueryText("list.txt") + QueryKey("Enter") + QueryKey("Space")).Wait(1).Key("b", 1);
  const std::vector<uint8_t> entries = drive.DataFile("data1/ensif.dat");
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::vector<std::string>> results = ResultNumbers(run.trace);
  ASSERT_EQ(results.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(results[i], cases[i].expected) << cases[i].what;
  int ended = 0;
  for (const std::string& child : run.ChildRuns()) ended += child == "end query.dat 0";
  EXPECT_EQ(ended, 5);
  EXPECT_TRUE(run.Drew("Main Menu"));

  // The listing: each voucher's lines with the accounts' names and cents.
  const std::vector<uint8_t> bytes = drive.DataFile("data1/list.txt");
  const std::string listing(bytes.begin(), bytes.end());
  for (const Voucher& v : books.vouchers) {
    char head[64];
    std::snprintf(head, sizeof head, "\n%-11u|", v.number);
    EXPECT_NE(listing.find(head), std::string::npos) << v.number << "\n" << listing;
    for (const Line& line : v.lines) {
      const std::string amount = JournalCents(line.cents);
      EXPECT_NE(listing.find(line.account), std::string::npos) << line.account;
      EXPECT_NE(listing.find(" " + amount), std::string::npos) << amount << "\n" << listing;
    }
  }
  EXPECT_EQ(drive.DataFile("data1/ensif.dat"), entries);
}

// After a deletion and a modify that replaced a voucher, the listing on
// the printer holds the live vouchers only, the replaced one with its new
// lines, in number order.
TEST_F(RoadQuery, ListingAfterChangesHoldsTheLiveVouchersOnly) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(Day(15, 5)).Key("t", 1).Key("d", 2).Key("Down").Key("Enter", 1).Key("y", 1).Key("n", 1);  // voucher 4
  // Voucher 3 from the day book of its date: Sales 2000.35, Interest 500.
  clerk.Key("m", 1).Key("d", 2).Key("Enter", 2);
  clerk.Wait().Key("Enter", 1).Key("Enter").Key("Enter", 1);
  clerk.Wait().Key("Enter", 1).Key("Enter").Raw(Bookkeeper::AmountKeys(250035, 200035)).Key("Enter", 1);
  clerk.Wait().Key("Enter", 1).Raw(clerk.AccountKeys("Sales A/c", "Interest")).Key("Enter").Key("Enter", 1);
  clerk.Key("Enter").Key("y", 2);
  // Every voucher by number, to the printer.
  clerk.Key("v", 2).Raw(QueryKey("F1") + QueryKey("Enter") + QueryKey("Down") + QueryKey("Enter") + QueryKey("Space"));
  clerk.Wait(1).Key("b", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  books.Live(4).deleted = true;
  Voucher replaced = books.Live(3);
  books.Live(3).deleted = true;
  replaced.lines = {{"Ravi Stores", false, 250035}, {"Sales A/c", true, 200035}, {"Interest", true, 50000}};
  books.Post(replaced);
  EXPECT_EQ(Difference(drive.DataFile("data1/ensif.dat"), books.EntriesFile(), 44), "");
  const std::vector<uint8_t> bytes = drive.ReadFile(".printer");
  const std::string listing(bytes.begin(), bytes.end());
  std::vector<std::string> numbers;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != ' ' && line.find('|') != std::string::npos)
      numbers.push_back(Trimmed(line.substr(0, line.find('|'))));
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "5", "6"})) << listing;
  EXPECT_NE(listing.find("2000.35"), std::string::npos);
  EXPECT_EQ(listing.find("4000.00"), std::string::npos);  // the deleted rent
}

}  // namespace
}  // namespace road
