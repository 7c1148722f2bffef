/*
 * Builds key scripts for acctmain while keeping a model of the books those keys should produce, so
 * that a run's files, screens and reports can be compared with the model. A Bookkeeper appends
 * lines to its script and, as it adds groups, accounts and vouchers, updates the Books it holds by
 * reference. Later picks are worked out from that same model, so actions must be scripted in the
 * order in which they are played. Books then turns itself into expected file bytes or an hledger
 * journal. RoadSuite plays one such script up front and gives each test its own copy of the
 * resulting drive and model.
 */
#include "tests/e2e/road.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/chart_tables.h"
#include "tests/support/company_folder.h"
#include "tests/support/golden_picture.h"
#include "tests/support/report_cells.h"
#include "tests/support/voucher_table.h"

using namespace common;
using namespace entries;

namespace road {

// The magnitude is negated in unsigned arithmetic, so even the lowest int64_t does not overflow. A
// whole amount gets no decimals: 100000 gives "1000", 10050 gives "100.5" and 5 gives "0.05".
std::string CentsText(int64_t cents) {
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  std::string out = (cents < 0 ? "-" : "") + std::to_string(magnitude / 100);
  const unsigned fraction = static_cast<unsigned>(magnitude % 100);
  if (fraction != 0) {
    char text[8];
    std::snprintf(text, sizeof text, ".%02u", fraction);
    out += text;
    // A nonzero fraction cannot end in two zeros, so one pop is enough: ".50" becomes ".5".
    if (out.back() == '0') out.pop_back();
  }
  return out;
}

// Unlike CentsText this keeps both decimals. The sign is printed apart from the digits because the
// whole part of a small amount is zero and would lose it: -5 gives "-0.05".
std::string JournalCents(int64_t cents) {
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  char text[40];
  std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "",
                static_cast<unsigned long long>(magnitude / 100), static_cast<unsigned long long>(magnitude % 100));
  return text;
}

// A group or account is known by its position in these vectors, and parents and account groups
// refer to those positions. So the reserved groups must come first and in their table's order, and
// "Cash" and "P&L A/C" must stay accounts 0 and 1, which other methods test for by number.
Chart::Chart() {
  for (const ReservedGroup& reserved : reservedGroups)
    groups.push_back({reserved.name, reserved.parent, reserved.nature});
  accounts = {{"Cash", 23, 0}, {"P&L A/C", 0, 0}};
}

// The failure is recorded without stopping the test, and is reported at the caller's own line
// through `where`. The search then falls back to group 0.
int Chart::GroupOf(const std::string& name, const fixture::Where& where) const {
  for (std::size_t g = 0; g < groups.size(); ++g)
    if (groups[g].name == name) return static_cast<int>(g);
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no group " << name;
  return 0;
}

// Works like GroupOf; after a recorded failure the caller goes on with account 0, which is Cash.
// With duplicate names the first one wins.
int Chart::AccountOf(const std::string& name, const fixture::Where& where) const {
  for (std::size_t a = 0; a < accounts.size(); ++a)
    if (accounts[a].name == name) return static_cast<int>(a);
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no account " << name;
  return 0;
}

// Climbs until the parent is 0, so a group directly under "Primary" returns itself and group 0
// returns 0. The limit of 200 steps ends the climb even if the parents form a loop.
int Chart::TopGroup(int group) const {
  for (int steps = 0; steps < 200 && group > 0 && groups[static_cast<std::size_t>(group)].parent != 0; ++steps)
    group = groups[static_cast<std::size_t>(group)].parent;
  return group;
}

// "P&L A/C" sits directly in group 0, so it is answered before any group is looked up. For the
// others the nature of the top group decides, which relies on the income and expense natures being
// numbered from kIndirectExpense upwards.
bool Chart::IsIncomeOrExpense(int account) const {
  if (account == 1) return false;
  const int nature =
      groups[static_cast<std::size_t>(TopGroup(accounts[static_cast<std::size_t>(account)].group))].nature;
  return nature >= kIndirectExpense;
}

// Copying over the slot also clears its deleted mark, as the new voucher is live. The vector
// therefore follows the order of the file and not of the numbers: after voucher 1 of two lines is
// deleted, the next two-line voucher takes its place ahead of voucher 2.
void Books::Post(const Voucher& voucher) {
  for (Voucher& slot : vouchers) {
    if (slot.deleted && slot.lines.size() == voucher.lines.size()) {
      slot = voucher;
      return;
    }
  }
  vouchers.push_back(voucher);
}

// Deleted vouchers are passed over even when their number matches. The reference points into
// `vouchers`, so do not keep it across a Post, which may grow the vector and move its elements.
Voucher& Books::Live(uint32_t number, const fixture::Where& where) {
  for (Voucher& v : vouchers)
    if (!v.deleted && v.number == number) return v;
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no voucher " << number;
  return vouchers.front();
}

// Both end dates are included. The opening has no date, so `withOpening` adds it whatever `from`
// is. In the Sunrise books, Cash over 10 April alone is 500000 - 120040 = 379960.
int64_t Books::Balance(int account, PackedDate from, PackedDate to, bool withOpening) const {
  int64_t balance = withOpening ? chart.accounts[static_cast<std::size_t>(account)].opening : 0;
  for (const Voucher& v : vouchers) {
    if (v.deleted || PackedDate::IsBefore(v.date, from) || PackedDate::IsAfter(v.date, to)) continue;
    for (const Line& line : v.lines)
      if (chart.AccountOf(line.account) == account) balance += line.credit ? -line.cents : line.cents;
  }
  return balance;
}

namespace {

// Names the account by numbers under its top group, as in "G29:A8", so spaces and signs in the
// user's names cannot upset the journal's syntax. The nature of the top group indexes the class
// table and must lie from 0 to 5.
std::string JournalAccount(const Chart& chart, int account) {
  if (account == 1) return "equity:PL";
  static const char* const kClasses[] = {"assets", "liabilities", "expenses", "revenues", "expenses", "revenues"};
  const int top = chart.TopGroup(chart.accounts[static_cast<std::size_t>(account)].group);
  return std::string(kClasses[chart.groups[static_cast<std::size_t>(top)].nature]) + ":G" + std::to_string(top) + ":A" +
         std::to_string(account);
}

std::string JournalDate(PackedDate date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace

// The four spaces before an amount matter: hledger ends an account name at two or more spaces. A
// voucher whose debits and credits differ would make hledger reject the whole journal.
std::string Books::Journal(PackedDate booksBegin) const {
  std::string journal = JournalDate(booksBegin) + " Openings\n";
  int64_t sum = 0;
  for (std::size_t a = 0; a < chart.accounts.size(); ++a) {
    if (chart.accounts[a].opening == 0) continue;
    journal +=
        "    " + JournalAccount(chart, static_cast<int>(a)) + "    " + JournalCents(chart.accounts[a].opening) + "\n";
    sum += chart.accounts[a].opening;
  }
  // hledger wants a transaction to sum to zero, and the openings need not. The Sunrise openings
  // sum to -5000000 + 2500050 + 30075 = -2469875, so this posting is 24698.75.
  journal += "    equity:OpeningDiff    " + JournalCents(-sum) + "\n\n";
  for (const Voucher& v : vouchers) {
    if (v.deleted) continue;
    journal += JournalDate(v.date) + " Voucher " + std::to_string(v.number) + "\n";
    for (const Line& line : v.lines)
      journal += "    " + JournalAccount(chart, chart.AccountOf(line.account)) + "    " +
                 JournalCents(line.credit ? -line.cents : line.cents) + "\n";
    journal += "\n";
  }
  return journal;
}

// Deleted vouchers are written too, with their mark, because they still occupy their place in the
// file and the later records would shift without them.
std::vector<uint8_t> Books::EntriesFile() const {
  std::vector<fixture::VoucherSpec> table;
  for (const Voucher& v : vouchers) {
    fixture::VoucherSpec row;
    row.date = v.date;
    row.number = v.number;
    row.deleted = v.deleted;
    for (std::size_t i = 0; i < v.lines.size(); ++i) {
      const Line& line = v.lines[i];
      const std::size_t from = 26 * std::min<std::size_t>(i, 6);
      // The test comes first because substr throws when its start lies beyond the end of the
      // string.
      const std::string slice = from < v.narration.size() ? v.narration.substr(from, 26) : "";
      row.lines.push_back({line.credit, chart.AccountOf(line.account), static_cast<double>(line.cents) / 100, slice});
    }
    table.push_back(row);
  }
  return fixture::EntriesFileBytes(table);
}

// The reserved groups are skipped, so the table begins with the first user group, while the
// parents keep their numbers from the full chart.
std::vector<uint8_t> Books::GroupsFile() const {
  std::vector<fixture::GroupSpec> groups;
  for (std::size_t g = kReservedGroupCount; g < chart.groups.size(); ++g)
    groups.push_back({chart.groups[g].name, chart.groups[g].parent, chart.groups[g].nature});
  return fixture::GroupsFileBytes(groups);
}

// Starts at 2 because accounts 0 and 1 are the built-in ones, and WithBuiltInAccounts is given
// just the user's.
std::vector<uint8_t> Books::AccountsFile() const {
  std::vector<fixture::AccountSpec> accounts;
  for (std::size_t a = 2; a < chart.accounts.size(); ++a) {
    const Account& account = chart.accounts[a];
    accounts.push_back({account.name, account.group, account.opening == 0 ? "0" : CentsText(account.opening)});
  }
  return fixture::AccountsFileBytes(fixture::WithBuiltInAccounts(accounts));
}

// Script pieces.

Bookkeeper& Bookkeeper::Raw(const std::string& lines) {
  // The text is appended as it is, so the caller must end its last line with a newline; otherwise
  // the next command would run on from it.
  script_ += lines;
  return *this;
}

Bookkeeper& Bookkeeper::Key(const std::string& name, int waitAfter) {
  script_ += "key " + name + "\n";
  if (waitAfter > 0) Wait(waitAfter);
  return *this;
}

// Empty text leaves just the Enter, which is how a field is passed with whatever it already holds.
Bookkeeper& Bookkeeper::Type(const std::string& text) {
  if (!text.empty()) script_ += "text " + text + "\n";
  return Key("Enter");
}

Bookkeeper& Bookkeeper::Wait(int seconds) {
  script_ += "wait " + std::to_string(seconds) + "\n";
  return *this;
}

Bookkeeper& Bookkeeper::Snap(const std::string& name) {
  script_ += "snap " + name + "\n";
  return *this;
}

Bookkeeper& Bookkeeper::FirstStart() { return Raw(fixture::FirstStartScript()); }

Bookkeeper& Bookkeeper::LaterStart() { return Raw(fixture::LaterStartScript()); }

// Security is switched on by a nonempty user name; with an empty one the password plays no part in
// that choice.
Bookkeeper& Bookkeeper::CreateCompany(const std::string& name, const std::string& user, const std::string& password) {
  // "  Accept", then fima's "Company Created Successfully!!!".
  return Raw(fixture::CreateCompanyScript(name, !user.empty(), user, password) + fixture::AcceptAndConfirmScript());
}

Bookkeeper& Bookkeeper::SelectCompany(int downs, const std::string& user, const std::string& password) {
  Key("s", 1);
  for (int i = 0; i < downs; ++i) Key("Down");
  Key("Enter", 1);
  if (!user.empty()) LogIn(user, password);
  return Wait();
}

Bookkeeper& Bookkeeper::LogIn(const std::string& user, const std::string& password) {
  return Wait().Raw(fixture::LogInScript(user, password));
}

Bookkeeper& Bookkeeper::Quit() { return Raw(fixture::QuitScript()); }

// Works on positions in the sorted list: `order` maps a position to an item, and `at` maps an item
// back to its position. The sort ignores case and is stable, so equal names keep their chart
// order. Take Cash, P&L A/C, Owner Capital and City Bank: sorted, City Bank is at 1 and Cash at 0.
// Going from City Bank to Cash passes O and P, wraps round to Cash and takes one "key C".
std::string Bookkeeper::PickerKeys(const std::vector<std::string>& items, int from, int to) {
  std::vector<int> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return strcasecmp(items[static_cast<std::size_t>(a)].c_str(), items[static_cast<std::size_t>(b)].c_str()) < 0;
  });
  const auto at = [&](int item) {
    return static_cast<int>(std::find(order.begin(), order.end(), item) - order.begin());
  };
  int cursor = at(from);
  const int target = at(to);
  const char initial = items[static_cast<std::size_t>(to)][0];
  std::string keys;
  const int n = static_cast<int>(order.size());
  // Repeated presses visit the items with this initial in turn, the target among them, so it is
  // reached within one round. The bound on `presses` merely guarantees an end. When the cursor
  // already stands on the target, no key is written.
  for (int presses = 0; cursor != target && presses <= n; ++presses) {
    // The next item after the cursor with the same initial, round the list.
    for (int step = 1; step <= n; ++step) {
      const int i = (cursor + step) % n;
      if (std::tolower(items[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])][0]) ==
          std::tolower(initial)) {
        cursor = i;
        break;
      }
    }
    keys += std::string("key ") + (initial == ' ' ? "Space" : std::string(1, initial)) + "\n";
  }
  return keys;
}

// Uses the accounts the model holds at the moment of the call, so an account must already be in
// the model when it is picked or when the cursor starts on it.
std::string Bookkeeper::AccountPick(int from, int to) const {
  std::vector<std::string> names;
  for (const Account& account : books_.chart.accounts) names.push_back(account.name);
  return PickerKeys(names, from, to);
}

// The model grows inside the loop, because the parent picker for the next group also lists the one
// just accepted and its sorted positions shift.
Bookkeeper& Bookkeeper::AddGroups(const std::vector<Group>& groups) {
  Key("a", 1).Key("g", 1).Key("n", 1);
  // The parent picker is taken to open on group 1 the first time and afterwards on the parent
  // chosen last.
  int lastParent = 1;
  for (const Group& group : groups) {
    Type(group.name).Wait();
    std::vector<std::string> names;
    for (const Group& g : books_.chart.groups) names.push_back(g.name);
    Raw(PickerKeys(names, lastParent, group.parent)).Key("Enter", 1);
    lastParent = group.parent;
    // A group below another takes its parent's nature, and `group.nature` is ignored. It counts
    // just for a group under "Primary", where it is also the number of Downs in the nature menu.
    int nature = books_.chart.groups[static_cast<std::size_t>(group.parent)].nature;
    if (group.parent == 0) {
      for (int i = 0; i < group.nature; ++i) Key("Down");
      Key("Enter", 1);
      nature = group.nature;
    }
    Key("y", 1);  // " Accept it"
    books_.chart.groups.push_back({group.name, group.parent, nature});
  }
  // Esc at the next name: "    Quit Y/N"; the masters menu, ACCOUNTS INFO.
  return Key("Esc", 1).Key("y", 1).Key("Esc", 1).Key("b", 1);
}

// Groups must be in the model before the accounts that use them, since `account.group` is a
// position in the chart. It must be at least 1, because group 0 is not offered here.
Bookkeeper& Bookkeeper::AddAccounts(const std::vector<Account>& accounts) {
  Key("a", 1).Key("l", 1).Key("n", 1);
  bool lastCredit = false;
  for (const Account& account : accounts) {
    Type(account.name).Wait();
    std::vector<std::string> names;  // the picker leaves out "Primary"
    for (std::size_t g = 1; g < books_.chart.groups.size(); ++g) names.push_back(books_.chart.groups[g].name);
    // Leaving out group 0 moves the names down by one, hence the -1. The cursor starts at index 0,
    // which is group 1, for each account, unlike the parent picker in AddGroups.
    Raw(PickerKeys(names, 0, account.group - 1)).Key("Enter", 1);
    Type(account.opening == 0 ? "" : CentsText(account.opening < 0 ? -account.opening : account.opening)).Wait();
    // Dr or Cr for an opening, the side of the last one proposed.
    if (account.opening != 0) {
      // An account without an opening is not asked its side and leaves `lastCredit` alone. In the
      // Sunrise books Owner Capital (credit) needs Down and City Bank (debit) needs Up; Ravi
      // Stores (debit) needs neither, although accounts without openings lie between.
      const bool credit = account.opening < 0;
      if (credit != lastCredit) Key(credit ? "Down" : "Up");
      Key("Enter", 1);
      lastCredit = credit;
    }
    Key("y", 1);  // "Accept It"
    books_.chart.accounts.push_back(account);
  }
  return Key("Esc", 1).Key("y", 1).Key("Esc", 1).Key("b", 1);
}

// The year is typed with two digits: 10 April 2024 becomes "10-04-24".
Bookkeeper& Bookkeeper::SetDate(PackedDate date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", date.day, date.month, date.year % 100);
  return Key("F1", 1).Type(text).Wait();
}

// The amount box holds the proposed amount: kept, or rubbed out and the
// new one typed.
std::string Bookkeeper::AmountKeys(int64_t proposed, int64_t wanted) {
  // Nothing is typed when the proposal already fits, and the caller's Enter accepts it. To go from
  // 30 to 10 cents the box shows ".3", so the keys are End, two Backspaces and the text ".1".
  if (proposed == wanted) return "";
  std::string keys;
  if (proposed != 0) {
    keys += "key End\n";
    // Below one the box shows the amount without its 0.
    const std::string shown = CentsText(proposed);
    for (std::size_t i = shown.rfind("0.", 0) == 0 ? 1 : 0; i < shown.size(); ++i) keys += "key Backspace\n";
  }
  std::string text = CentsText(wanted);
  // The editor takes no 0 in the first place: ".25" for 0.25.
  if (text.rfind("0.", 0) == 0) text = text.substr(1);
  return keys + "text " + text + "\n";
}

std::string Bookkeeper::AccountKeys(const std::string& from, const std::string& to) const {
  return AccountPick(books_.chart.AccountOf(from), books_.chart.AccountOf(to));
}

// `date` goes just into the model and is not typed, so SetDate must have been called with the same
// day before. The proposals below have to mirror the screen exactly, as the keys are relative to
// them. For Cash 1500.10 debit, Sales 1000.05 credit and Interest 500.05 credit, the second line
// is offered credit and 1500.10, which is replaced; the third is offered 500.05, which is kept.
Bookkeeper& Bookkeeper::EnterVouchers(PackedDate date, const std::vector<Entry>& vouchers, int64_t cashBefore) {
  Key("t", 1).Key("n", 1);
  int64_t cash = cashBefore;
  for (const Entry& entry : vouchers) {
    int64_t difference = 0;  // debits - credits so far
    int previous = -1;
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
      const Line& line = entry.lines[i];
      const int account = books_.chart.AccountOf(line.account);
      // The first line is offered as a debit. Later ones are offered the side that closes the
      // difference, with credit also when it is already zero.
      const bool proposedCredit = i > 0 && difference >= 0;
      // The screen offers the account after the previous line's, and account 1 once the list is
      // exhausted. With nine accounts, a line after Interest (8) is offered 1, while a line after
      // Sales (4) is offered 5.
      const int proposedAccount =
          i == 0 ? 0 : (previous + 1 < static_cast<int>(books_.chart.accounts.size()) ? previous + 1 : 1);
      const int64_t proposedAmount = i == 0 ? 0 : (difference >= 0 ? difference : -difference);
      Wait();
      if (line.credit != proposedCredit) Key(line.credit ? "Down" : "Up");
      Key("Enter", 1);
      Raw(AccountPick(proposedAccount, account)).Key("Enter");
      Raw(AmountKeys(proposedAmount, line.cents)).Key("Enter");
      // The warning needs its own Enter, or the following keys would land in the wrong box. In the
      // Sunrise books Cash stands at 379960 before the rent of 400000, so that line leaves -20040
      // and gets the extra key.
      if (account == 0) {
        cash += line.credit ? -line.cents : line.cents;
        if (cash < 0) Wait().Key("Enter");  // "Warning!!! Negative Cash"
      }
      difference += line.credit ? -line.cents : line.cents;
      previous = account;
    }
    Wait();
    if (!entry.typed.empty()) Raw("text " + entry.typed + "\n");
    Key("Enter").Key("y", 1);  // "Accept it"
    Voucher voucher;
    voucher.date = date;
    // The counter moves on even when Post reuses a deleted voucher's place, so numbers are not
    // given out twice.
    voucher.number = books_.nextNumber++;
    voucher.lines = entry.lines;
    voucher.narration = entry.stored.empty() ? entry.typed : entry.stored;
    books_.Post(voucher);
  }
  // Esc at the next voucher's side: "    Quit Y/N"; back from Transactions.
  return Wait().Key("Esc").Key("y", 1).Key("b", 1);
}

// `amounts` needs one item for each line of the voucher, as the loop has to pass them all before
// the narration. `shown` is read where an amount is changed and must hold what the box displays
// there, since it sets the number of Backspaces.
Bookkeeper& Bookkeeper::WalkVoucher(const std::vector<int64_t>& amounts, const std::vector<int64_t>& shown) {
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    Wait().Key("Enter", 1).Key("Enter");
    if (amounts[i] != 0) Raw(AmountKeys(shown[i], amounts[i]));
    Key("Enter", 1);
  }
  return Key("Enter").Key("y", 1);  // narration kept, "  Accept"
}

Bookkeeper& Bookkeeper::PrintToPrinter() {
  // The fourth item of the set-up menu, then its second; printing runs
  // without keys, so the idle time lets it finish.
  return Key("Down").Key("Down").Key("Down").Key("Enter").Key("Down").Key("Enter").Wait(300).Key("Esc", 2);
}

Bookkeeper& Bookkeeper::PrintToFile(const std::string& name) {
  // The print menu's first item; Backspace clears the proposed name; "y"
  // answers the question before the print.
  return Key("Down")
      .Key("Down")
      .Key("Down")
      .Key("Enter")
      .Key("Enter")
      .Key("Backspace")
      .Type(name)
      .Key("y")
      .Wait(300)
      .Key("Esc", 2);
}

// The copy option does not overwrite, so std::filesystem::copy throws if the target already holds
// a file of the same name.
void CopyData(const fixture::AcctmainDrive& from, const fixture::AcctmainDrive& to) {
  std::filesystem::copy(from / fixture::AcctmainDrive::kDataFolder, to / fixture::AcctmainDrive::kDataFolder,
                        std::filesystem::copy_options::recursive);
}

// A run that did not end is recorded as a failure at the caller's line, and whatever output there
// was is still returned.
std::string Hledger(const std::string& journalPath, const std::string& arguments, const fixture::Where& where) {
  bool ended = false;
  const std::string output = fixture::RunHledger(journalPath, arguments, ended);
  if (!ended) ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "hledger " << arguments;
  return output;
}

std::string Trimmed(const std::string& text) { return fixture::Trim(text); }

// Other texts may lie between the matches, but one drawn text serves one start: asking for the
// same start twice needs two such texts. An empty `starts` gives an empty result.
std::string DrawnInOrder(const fixture::AcctmainRun& run, const std::vector<std::string>& starts) {
  const std::vector<std::string> texts = run.DrawnTexts();
  std::size_t at = 0;
  for (const std::string& start : starts) {
    while (at < texts.size() && texts[at].rfind(start, 0) != 0) ++at;
    if (at == texts.size()) return start;
    ++at;
  }
  return "";
}

std::string CompareWithGolden(const fixture::AcctmainRun& run, const std::string& snapshot, const std::string& name) {
  return fixture::CompareWithGoldenOf(run.Picture(snapshot), "e2e", name);
}

// The text matching `after` is not itself a candidate, because `past` is set after the test for
// `start` has been made on it.
std::string DrawnStarting(const fixture::AcctmainRun& run, const std::string& start, const std::string& after) {
  bool past = after.empty();
  for (const std::string& text : run.DrawnTexts()) {
    if (past && text.rfind(start, 0) == 0) return text;
    if (!past && text.rfind(after, 0) == 0) past = true;
  }
  return "";
}

std::vector<int64_t> AmountsIn(const std::string& line) {
  std::vector<int64_t> amounts;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    // The number must fill the whole word, which drops dates such as "10-04-24" and amounts with
    // commas. The check of the first character drops words like "inf" and "nan", which strtod
    // would accept. A plain number such as a voucher's counts as an amount.
    if (end && *end == '\0' && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '.'))
      amounts.push_back(fixture::ToCents(word));
  }
  return amounts;
}

PackedDate Day(int day, int month, int year) { return fixture::Date(day, month, year); }

// The groups come before the accounts that sit in them, and each SetDate before the vouchers of
// that day. `books` should be fresh, as the picks and voucher numbers start from what it holds.
std::string BuildSunriseTraders(Books& books) {
  Bookkeeper clerk(books);
  clerk.FirstStart().CreateCompany("Sunrise Traders", "Asha", "secret").SelectCompany(0, "Asha", "secret");
  clerk.AddGroups({{"Shop Debtors", 27, 0}, {"Other Income", 0, kIndirectIncome}});
  clerk.AddAccounts({{"Owner Capital", 1, -5000000},
                     {"City Bank", 22, 2500050},
                     {"Sales A/c", 9, 0},
                     {"Purchases A/c", 12, 0},
                     {"Rent", 14, 0},
                     {"Ravi Stores", 28, 30075},
                     {"Interest", 29, 0}});
  using E = Bookkeeper::Entry;
  clerk.SetDate(Day(10, 4));
  clerk.EnterVouchers(Day(10, 4),
                      {E{{{"Cash", false, 500000}, {"Owner Capital", true, 500000}}, "Capital Brought In", ""},
                       E{{{"Purchases A/c", false, 120040}, {"Cash", true, 120040}}, "Goods Bought", ""}},
                      0);
  clerk.SetDate(Day(15, 5));
  clerk.EnterVouchers(Day(15, 5),
                      {E{{{"Ravi Stores", false, 250035}, {"Sales A/c", true, 250035}}, "Sold On Credit", ""},
                       E{{{"Rent", false, 400000}, {"Cash", true, 400000}}, "Shop Rent", ""}},
                      500000 - 120040);
  // Settings: the standard narration, the other fields kept.
  clerk.Key("F8", 1);
  // Five Enters pass the fields ahead of the standard narration unchanged.
  for (int i = 0; i < 5; ++i) clerk.Key("Enter", 1);
  clerk.Type("Bill No %cn=100").Wait().Key("Enter", 1).Key("y", 1);
  clerk.SetDate(Day(20, 6));
  // Nothing is typed into the narration box here, so the expansion goes into `stored`: the counter
  // starts at 100 and gives 101 for the second voucher. The opening cash is -20040, and the debit
  // of 150010 lifts it to 129970, so no warning is answered.
  clerk.EnterVouchers(
      Day(20, 6),
      {E{{{"Cash", false, 150010}, {"Sales A/c", true, 100005}, {"Interest", true, 50005}}, "", "Bill No 100"},
       E{{{"City Bank", false, 30}, {"Interest", true, 10}, {"Sales A/c", true, 20}}, "", "Bill No 101"}},
      500000 - 120040 - 400000);
  clerk.Quit();
  return clerk.Script();
}

fixture::AcctmainDrive* RoadSuite::built = nullptr;
Books RoadSuite::builtBooks;
fixture::AcctmainRun RoadSuite::buildRun;

void RoadSuite::SetUpTestSuite() {
  built = new fixture::AcctmainDrive;
  // Reset first because BuildSunriseTraders adds to the books it is given, and googletest calls
  // this again for another suite that derives from RoadSuite.
  builtBooks = Books{};
  buildRun = built->Run(BuildSunriseTraders(builtBooks));
}

void RoadSuite::TearDownTestSuite() {
  delete built;
  built = nullptr;
}

// A failed build stops here, and googletest then skips the test's body. The drive and the books
// are copied together, so the model still matches the files and a test may change both without
// touching the next one's.
void RoadSuite::SetUp() {
  ASSERT_EQ(buildRun.status, 0) << buildRun.output << buildRun.errors;
  CopyData(*built, drive);
  books = builtBooks;
}

// `body` must begin and end at the main menu, as it is placed between the log-in and the quit. The
// run changes this test's drive, so a second call sees what the first one stored. The script is
// written out before the run and is thus kept even when the run fails.
fixture::AcctmainRun RoadSuite::RunOpen(const std::string& body,
                                        const std::vector<std::pair<std::string, std::string>>& environment) const {
  // Just the script of the start is wanted, so the bookkeeper works on throwaway books and the
  // test's model stays as it is.
  Books scratch;
  Bookkeeper start(scratch);
  start.LaterStart().LogIn("Asha", "secret");
  const std::string script = start.Script() + body + fixture::QuitScript();
  // ORVANTA_ROAD_SCRIPT names a file that keeps the last script, to run it by hand.
  if (const char* keep = std::getenv("ORVANTA_ROAD_SCRIPT"))
    fixture::WriteHostFile(keep, {script.begin(), script.end()});
  return drive.Run(script, environment);
}

// When one side is a prefix of the other, the difference lies at the end of the shorter one, whose
// byte list is then empty. `head` is the length of a header before the records: with head 128 and
// records of 64, byte 200 is record 1, offset 8. The record is left out inside the header or when
// `recordSize` is 0.
std::string Difference(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected, std::size_t recordSize,
                       std::size_t head) {
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  if (at == actual.size() && at == expected.size()) return "";
  std::ostringstream out;
  out << "sizes " << actual.size() << " and " << expected.size() << "; first difference at byte " << at;
  if (at >= head && recordSize)
    out << " (record " << (at - head) / recordSize << ", offset " << (at - head) % recordSize << ")";
  auto bytes = [&](const std::vector<uint8_t>& v) {
    std::string text;
    char hex[4];
    for (std::size_t i = at; i < v.size() && i < at + 16; ++i) {
      std::snprintf(hex, sizeof hex, "%02x ", v[i]);
      text += hex;
    }
    return text;
  };
  out << ": actual " << bytes(actual) << "/ expected " << bytes(expected);
  return out.str();
}

}  // namespace road
