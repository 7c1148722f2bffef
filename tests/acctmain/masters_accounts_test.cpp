// The accounts master run on a company folder: "acf.dat" as it is written
// after a new or a modified account.
#include <gtest/gtest.h>

#include "acctmain/books/books.h"
#include "acctmain/books/masters.h"
#include "common/chart_tables.h"
#include "common/file_names.h"
#include "tests/acctmain/books_screen.h"

using namespace common;

namespace {

using books_test::I16At;
using books_test::RunBooksScreen;
using books_test::Shown;
using books_test::TextAt;

// Works the accounts menu with scripted keys in a company folder, then reads "acf.dat" back byte
// by byte, so the stored layout is tested and not just the tables in memory. The file is a
// two-byte count followed by records of this many bytes: three accounts take 2 + 3 * 66 = 200.
// Checks made inside the run come back through its failures text, those on the file follow once it
// has ended.
constexpr std::size_t kRecord = 66;

// The opening is compared as text because the file stores it so, sign included.
struct StoredAccount {
  int group;
  std::string name, opening;
};
// Index 2 starts at 2 + 2 * 66 = 134, with its name at 136 and its opening at 178. Nothing is
// checked against the end of the file here, so callers assert the size first.
StoredAccount StoredAt(const std::vector<uint8_t>& bytes, int index) {
  const std::size_t at = 2 + kRecord * static_cast<std::size_t>(index);
  return {I16At(bytes, at), TextAt(bytes, at + 2), TextAt(bytes, at + 44)};
}

// "Sundry Debtors" is the fifth S from "Capital Account" in the sorted picker.
const std::string kToSundryDebtors = "key s\nkey s\nkey s\nkey s\nkey s\n";
const std::string kQuitAndLeave = "wait 1\nkey Esc\nkey y\nwait 1\nkey Esc\n";

struct NewAccountCase {
  std::string name, balance, sideKeys, stored;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; a failing case is then printed by its stored opening.
void PrintTo(const NewAccountCase& c, std::ostream* os) { *os << c.stored; }

class NewAccount : public ::testing::TestWithParam<NewAccountCase> {};

TEST_P(NewAccount, IsAppendedWithItsSignedOpening) {
  const NewAccountCase& c = GetParam();
  fixture::CompanyFolder folder;
  // The built-in accounts are Cash and P&L A/C at 0 and 1, so the new one must land at index 2.
  folder.WriteAccounts(fixture::WithBuiltInAccounts({}));
  const std::string script = "key n\ntext " + c.name + "\nkey Enter\n" + kToSundryDebtors + "key Enter\ntext " +
                             c.balance + "\nkey Enter\n" + c.sideKeys + "key Enter\nkey y\n" + kQuitAndLeave;
  const auto run = RunBooksScreen(folder, script, [](books_test::Probe&) { acctmain::RunAccountsMenu(); });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const std::vector<uint8_t> bytes = folder.ReadFile(fileNameTable[kAccountsFile]);
  ASSERT_EQ(bytes.size(), 200u);
  EXPECT_EQ(I16At(bytes, 0), 3);
  const StoredAccount account = StoredAt(bytes, 2);
  EXPECT_EQ(account.group, 27);
  EXPECT_EQ(account.name, c.name);
  EXPECT_EQ(account.opening, c.stored);
  // The accounts before it are written as they were.
  EXPECT_EQ(StoredAt(bytes, 0).name, "Cash");
  EXPECT_EQ(StoredAt(bytes, 1).name, "P&L A/C");
}

INSTANTIATE_TEST_SUITE_P(Sides, NewAccount,
                         ::testing::Values(NewAccountCase{"Debtor A", "5000", "", "5000"},
                                           NewAccountCase{"Debtor B", "250", "key Down\n", "-250"},
                                           NewAccountCase{"Debtor C", "-250", "key Down\n", "250"},
                                           // Every length the box takes keeps its side.
                                           NewAccountCase{"Debtor D", "999999999.99", "key Down\n", "-999999999.99"},
                                           NewAccountCase{"Debtor E", "1000000000.00", "key Down\n", "-1000000000"},
                                           NewAccountCase{"Debtor F", "-100000000.00", "key Down\n", "100000000"}));

TEST(ModifiedAccount, EmptyNameKeepsTheOldOneAndTheBalanceMovesWithTheOpening) {
  fixture::CompanyFolder folder;
  folder.WriteAccounts(books_test::SampleAccounts());
  // "Capital" sorts just above "Cash"; its name is rubbed out, its opening
  // of -5000 becomes 6000 Cr.
  auto rubOut = [](int n) {
    // End puts the cursor behind the last character, so n Backspaces clear a text of n: 7 for
    // "Capital", 5 for "-5000".
    std::string keys = "key End\n";
    for (int i = 0; i < n; ++i) keys += "key Backspace\n";
    return keys;
  };
  const std::string script = "key m\nkey Up\nkey Enter\n" + rubOut(7) + "key Enter\nkey Enter\n" + rubOut(5) +
                             "text 6000\nkey Enter\nkey Down\nkey Enter\nkey y\n" + kQuitAndLeave;
  const auto run = RunBooksScreen(folder, script, [](books_test::Probe& probe) {
    acctmain::RunAccountsMenu();
    // The tables are checked within the run, after the menu has returned, since the emptied name
    // must be restored in memory as well as in the file.
    probe.Equal(accountTable.names[books_test::kCapital], std::string("Capital"), "name");
    probe.Equal(accountTable.broughtForward[books_test::kCapital], -6000.0, "brought forward");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const std::vector<uint8_t> bytes = folder.ReadFile(fileNameTable[kAccountsFile]);
  // Still five records: the account is changed in its place and not appended again.
  ASSERT_EQ(bytes.size(), 2u + 5 * kRecord);
  const StoredAccount capital = StoredAt(bytes, books_test::kCapital);
  EXPECT_EQ(capital.name, "Capital");
  EXPECT_EQ(capital.group, 1);
  EXPECT_EQ(capital.opening, "-6000");
}

// The menu reports the damage and returns normally, hence status 0, and the two bytes must not be
// overwritten by an empty chart.
TEST(AccountsMaster, DamagedFileIsReportedAndLeftAsItWas) {
  fixture::CompanyFolder folder;
  // A count of -1.
  folder.WriteAccountsFile({0xFF, 0xFF});
  const auto run = RunBooksScreen(folder, "key Enter\n", [](books_test::Probe&) { acctmain::RunAccountsMenu(); });
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Shown(run.trace, "acf.dat Is Damaged"));
  EXPECT_EQ(folder.ReadFile(fileNameTable[kAccountsFile]), std::vector<uint8_t>({0xFF, 0xFF}));
}

TEST(AccountsMaster, OpeningsAreTheObjectsOwnAndGrowWithANewAccount) {
  fixture::CompanyFolder folder;
  folder.WriteAccounts(books_test::SampleAccounts());
  const std::string script = "text Debtor A\nkey Enter\n" + kToSundryDebtors + "key Enter\ntext 250\nkey Enter\n" +
                             "key Down\nkey Enter\nkey y\nwait 1\nkey Esc\nkey y\n";
  const auto run = RunBooksScreen(folder, script, [](books_test::Probe& probe) {
    acctmain::AccountsMaster master;
    probe.Check(static_cast<bool>(master.Load()), "loaded");
    probe.Equal(master.Openings()[books_test::kCapital], -5000.0, "stored opening");
    master.Edit(0);
    probe.Equal(master.Openings()[5], -250.0, "new opening");
    // A second master reads the file afresh, with the new account in it.
    acctmain::AccountsMaster again;
    probe.Check(static_cast<bool>(again.Load()), "loaded again");
    probe.Equal(again.Openings()[5], -250.0, "opening read back");
    probe.Equal(again.Openings()[6], 0.0, "no opening past the accounts");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(StoredAt(folder.ReadFile(fileNameTable[kAccountsFile]), 5).opening, "-250");
}

}  // namespace
