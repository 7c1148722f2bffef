#pragma once
// The bookkeeper's road through the real acctmain: a script written as the
// user's actions ("create company", "add account", "enter voucher") on an
// installed drive, with a model of the books the script made, so that the
// screens, the printed reports and the files can be checked against what
// went in (and against hledger on the same vouchers).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/packed_date.h"
#include "tests/support/acctmain_drive.h"
#include "tests/support/caller.h"
#include "tests/support/hledger.h"

namespace road {

using namespace common;
using fixture::CsvRows;
using fixture::ToCents;

// Amounts of the model are whole cents, + debit, - credit.
std::string CentsText(int64_t cents);     // as the voucher screen shows them: "1000", "100.5", "0.25"
std::string JournalCents(int64_t cents);  // "-12.30" for hledger

struct Group {
  std::string name;
  int parent = 0;
  int nature = 0;
};
struct Account {
  std::string name;
  int group = 0;
  int64_t opening = 0;
};

// The chart as acctmain keeps it: the reserved groups, then the user's;
// "Cash" and "P&L A/C" first among the accounts.
struct Chart {
  Chart();
  std::vector<Group> groups;
  std::vector<Account> accounts;
  // A name not in the chart fails at the caller.
  int GroupOf(const std::string& name, const fixture::Where& where = fixture::Where::current()) const;
  int AccountOf(const std::string& name, const fixture::Where& where = fixture::Where::current()) const;
  // The group at the top of the tree above `group` (its child of "Primary").
  int TopGroup(int group) const;
  bool IsIncomeOrExpense(int account) const;
};

struct Line {
  std::string account;
  bool credit = false;
  int64_t cents = 0;
};
struct Voucher {
  PackedDate date{};
  uint32_t number = 0;
  std::vector<Line> lines;
  std::string narration;  // as stored: typed, or the counter's expansion
  bool deleted = false;
};

// The books the script made.
struct Books {
  Chart chart;
  std::vector<Voucher> vouchers;
  uint32_t nextNumber = 1;

  // vobk's posting: into the first deleted voucher of as many lines, else
  // at the end of the file.
  void Post(const Voucher& voucher);
  // The voucher of this number, live.
  Voucher& Live(uint32_t number, const fixture::Where& where = fixture::Where::current());

  // The balance of an account over the vouchers dated from `from` to `to`,
  // on top of its opening when asked.
  int64_t Balance(int account, PackedDate from, PackedDate to, bool withOpening) const;
  // The books as an hledger journal: the openings on the books' first day
  // (their difference to "equity:OpeningDiff"), then every live voucher.
  std::string Journal(PackedDate booksBegin) const;
  // "ensif.dat" as vobk writes these vouchers, each line holding its slice
  // of the narration.
  std::vector<uint8_t> EntriesFile() const;
  // "grs.dat" and "acf.dat" as the masters write this chart.
  std::vector<uint8_t> GroupsFile() const;
  std::vector<uint8_t> AccountsFile() const;
};

// Keys of one run, built as the bookkeeper's actions. Each action starts
// and ends where the text says (the company menu, the main menu).
class Bookkeeper {
 public:
  explicit Bookkeeper(Books& books) : books_(books) {}
  const std::string& Script() const { return script_; }

  Bookkeeper& Raw(const std::string& lines);
  Bookkeeper& Key(const std::string& name, int waitAfter = 0);
  Bookkeeper& Type(const std::string& text);  // typed, then Enter
  Bookkeeper& Wait(int seconds = 1);
  Bookkeeper& Snap(const std::string& name);

  // Starts: in an empty drive (data folder made, readme declined), or
  // later (the banner; a remembered company then asks its log-in).
  Bookkeeper& FirstStart();
  Bookkeeper& LaterStart();
  // Company menu: the creation screen filled in and accepted; books begin
  // on 01-04-24.
  Bookkeeper& CreateCompany(const std::string& name, const std::string& user = "", const std::string& password = "");
  // Company menu: "Select Company", the company `downs` rows below the
  // first, then the log-in when the company has security.
  Bookkeeper& SelectCompany(int downs, const std::string& user = "", const std::string& password = "");
  // The log-in box of a company with security.
  Bookkeeper& LogIn(const std::string& user, const std::string& password);
  // "Quit From Orvanta ?" from the company menu or the main menu.
  Bookkeeper& Quit();

  // Main menu: Accounts Info, the groups master, new groups (a nature for
  // a group under "Primary"), back to the main menu.
  Bookkeeper& AddGroups(const std::vector<Group>& groups);
  // The same with the accounts master; openings + debit, - credit.
  Bookkeeper& AddAccounts(const std::vector<Account>& accounts);
  // F1: the working date.
  Bookkeeper& SetDate(PackedDate date);
  // Main menu: Transactions, New, the vouchers on the working date `date`
  // (each line's side and account picked from what the screen proposes,
  // its amount typed unless the proposed one is it; the narration typed
  // after what the box offers), back to the main menu. `cashBefore` is
  // Cash's balance at the working date before the first voucher: the
  // warning of Cash below zero is answered where it comes. The vouchers
  // go into the model as vobk posts them.
  struct Entry {
    std::vector<Line> lines;
    std::string typed;   // typed into the narration box
    std::string stored;  // the narration stored when the box offered one (a counter's expansion)
  };
  Bookkeeper& EnterVouchers(PackedDate date, const std::vector<Entry>& vouchers, int64_t cashBefore);
  // The walk through a voucher on the modify screen: side and account
  // kept, amounts changed where given (0 keeps the amount `shown`),
  // narration kept, accepted.
  Bookkeeper& WalkVoucher(const std::vector<int64_t>& amounts, const std::vector<int64_t>& shown);

  // rpto's set-up menu: print to the printer, let the print finish, leave.
  Bookkeeper& PrintToPrinter();
  // The same into a file of the company's folder, by its name.
  Bookkeeper& PrintToFile(const std::string& name);

  // The keys that bring a sorted picker from `from` to `to` by their
  // initials (Enter not included).
  static std::string PickerKeys(const std::vector<std::string>& items, int from, int to);
  // The same in a picker of the accounts, by account name.
  std::string AccountKeys(const std::string& from, const std::string& to) const;
  // The amount box from the amount it shows to another.
  static std::string AmountKeys(int64_t shown, int64_t wanted);

 private:
  std::string AccountPick(int from, int to) const;
  Books& books_;
  std::string script_;
};

// A drive with acctmain installed whose data folder is a copy of another's.
void CopyData(const fixture::AcctmainDrive& from, const fixture::AcctmainDrive& to);

// hledger on a journal file: its output (ORVANTA_REQUIRE_HLEDGER first).
std::string Hledger(const std::string& journalPath, const std::string& arguments,
                    const fixture::Where& where = fixture::Where::current());

// The words of a printed or drawn line that read as amounts, in cents.
std::vector<int64_t> AmountsIn(const std::string& line);
std::string Trimmed(const std::string& text);
// Empty when texts starting with these were drawn in this order, else the
// first one missing.
std::string DrawnInOrder(const fixture::AcctmainRun& run, const std::vector<std::string>& starts);
// Compares a snapshot with tests/e2e/golden/NAME.png; ORVANTA_UPDATE_GOLDEN=1
// writes it as the new golden picture.
std::string CompareWithGolden(const fixture::AcctmainRun& run, const std::string& snapshot, const std::string& name);
// The first drawn text that starts with `start`, after the first one that
// starts with `after` when given; empty when none.
std::string DrawnStarting(const fixture::AcctmainRun& run, const std::string& start, const std::string& after = "");
// Empty when the bytes agree, else where they first differ (record and
// offset in it, both sides' bytes from there).
std::string Difference(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected, std::size_t recordSize,
                       std::size_t head = 0);

// Dates of the road's books (the first period runs from 1-4-2024).
PackedDate Day(int day, int month, int year = 2024);

// Sunrise Traders, the company of the road: created with security (user
// "Asha", password "secret"), a user group under "Sundry Debtors" and one
// under "Primary", seven accounts with openings that do not balance, four
// vouchers with typed narrations (one taking Cash below zero), then the
// standard narration "Bill No %cn=100" and two vouchers with cents that
// keep its expansion. The run ends with the quit from the main menu.
std::string BuildSunriseTraders(Books& books);

// Each test starts from a copy of the drive the company was built on; the
// company is built once for all the tests one run of the program holds.
class RoadSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // A later start into the remembered company, its log-in, the body, the
  // quit from the main menu. ORVANTA_ROAD_SCRIPT=FILE keeps the script of
  // the last run in FILE, to run it by hand.
  fixture::AcctmainRun RunOpen(const std::string& body,
                               const std::vector<std::pair<std::string, std::string>>& environment = {}) const;
  // A bookkeeper on this test's books.
  Bookkeeper Clerk() { return Bookkeeper(books); }

  static fixture::AcctmainDrive* built;
  static Books builtBooks;
  static fixture::AcctmainRun buildRun;

  fixture::AcctmainDrive drive;
  Books books;
};

}  // namespace road
