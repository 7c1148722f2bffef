/*
 * Checks that the opening texts in acf.dat become numbers in an array the caller has already
 * sized. ReadOpeningBalances takes no path, so each test first makes its temporary folder the
 * current directory. The arrays start with a known filler, which shows the elements left
 * untouched.
 */
#include "vobk/opening_balances.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/chart_files.h"
#include "tests/support/temp_folder.h"

using namespace common;
using namespace vobk;

namespace {

AccountRecord Account(const char* name, const char* opening) {
  AccountRecord r;
  std::strcpy(r.name, name);
  std::strcpy(r.opening, opening);
  return r;
}

class OpeningBalancesTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture::UseHeadlessMachine(); }
  fixture::TempFolder folder{"vobk-openings"};
};

TEST_F(OpeningBalancesTest, TakesEachAccountsOpeningText) {
  // Leading blanks and exponents are accepted, and text that is no number gives 0. The fifth
  // element has no account in the file and keeps its 9.
  folder.WriteFile("acf.dat", EncodeAccountsFile({Account("Cash", "12.5"), Account("P&L A/C", "-3"),
                                                  Account("Bank", "  1e3"), Account("Odd", "abc")}));
  fixture::ScopedCurrentDirectory here(folder.Path());
  std::vector<double> balances(5, 9.0);
  ReadOpeningBalances(balances);
  EXPECT_EQ(balances, (std::vector<double>{12.5, -3, 1000, 0, 9}));
}

TEST_F(OpeningBalancesTest, MissingFileLeavesTheArray) {
  fixture::ScopedCurrentDirectory here(folder.Path());
  std::vector<double> balances(2, 4.0);
  ReadOpeningBalances(balances);
  EXPECT_EQ(balances, (std::vector<double>{4, 4}));
}

// The array's size is the limit: the third account is dropped and the vector does not grow, which
// the comparison also checks.
TEST_F(OpeningBalancesTest, MoreAccountsThanTheArrayHoldsAreNotTaken) {
  folder.WriteFile("acf.dat",
                   EncodeAccountsFile({Account("Cash", "1"), Account("P&L A/C", "2"), Account("Bank", "3")}));
  fixture::ScopedCurrentDirectory here(folder.Path());
  std::vector<double> balances(2, 0.0);
  ReadOpeningBalances(balances);
  EXPECT_EQ(balances, (std::vector<double>{1, 2}));
}

}  // namespace
