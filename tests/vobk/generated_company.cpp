/*
 * Builds a random but repeatable company from a seed: a chart of groups and accounts, opening
 * balances and balanced vouchers, with amounts kept in whole cents. GenerateCompany fills the
 * structure in that order, since openings depend on the groups and vouchers on the accounts.
 * EntriesBytes then renders the vouchers as an entries file, and Journal renders openings and
 * vouchers as a plain text journal, both from the same cents. Account numbers index parallel
 * vectors, with Cash at 0 and "P&L A/C" at 1.
 */
#include "generated_company.h"

#include <cstdio>
#include <random>

#include "common/chart_tables.h"
#include "common/group_record.h"
#include "entries/entry_record.h"

using namespace common;
using namespace entries;
using namespace vobk;

namespace {

// Returns the new group's index, which is what parents and accounts refer to, so a parent has to
// be added before its children.
int AddGroup(ChartBlock& block, const std::string& name, int parent, uint8_t nature) {
  block.groups.push_back({name, static_cast<uint8_t>(parent), nature});
  return block.GroupCount() - 1;
}

// The sign is written apart from the digits because -5 / 100 is 0 and would lose it: -5 gives
// "-0.05".
std::string Cents(int64_t cents) {
  const int64_t size = cents < 0 ? -cents : cents;
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(size / 100),
                static_cast<long long>(size % 100));
  return text;
}

}  // namespace

// Climbs from the account's group to the one directly below group 0. An account in group 0 itself,
// such as "P&L A/C", gives 0, and the step limit ends a chain of parents that loops.
int GeneratedCompany::TopGroup(int account) const {
  int g = block.accountGroup[static_cast<std::size_t>(account)];
  for (int steps = 0; g != 0 && block.groups[static_cast<std::size_t>(g)].parent != 0 && steps < 200; ++steps)
    g = block.groups[static_cast<std::size_t>(g)].parent;
  return g;
}

uint8_t GeneratedCompany::TopNature(int account) const {
  return block.groups[static_cast<std::size_t>(TopGroup(account))].nature;
}

// Group 0 is ruled out first, since TopNature would otherwise answer with the nature of group 0.
// The comparison holds as long as the balance sheet natures are numbered below kIndirectExpense.
bool GeneratedCompany::IsIncomeOrExpense(int account) const {
  return TopGroup(account) != 0 && TopNature(account) >= kIndirectExpense;
}

// The standard fixes the numbers mt19937 yields for a seed, and they are reduced with % rather
// than by library distributions, whose results may differ between implementations. A draw that is
// added, dropped or moved changes whatever is generated after it.
GeneratedCompany GenerateCompany(uint32_t seed, int voucherCount, int accountCount) {
  std::mt19937 random(seed);
  GeneratedCompany c;
  // The built-in groups go in first so that their index equals their number; kCashGroup and the
  // parents 27 and 14 below rely on it.
  for (const ReservedGroup& g : reservedGroups) c.block.groups.push_back({g.name, g.parent, g.nature});
  std::vector<int> groups;
  for (int g = 1; g < kReservedGroupCount; ++g) groups.push_back(g);
  // Groups of every nature at the top, and nested ones below built-in and user groups.
  const int otherIncome = AddGroup(c.block, "Other Receipts", 0, kIndirectIncome);
  const int service = AddGroup(c.block, "Service Income", 0, kDirectIncome);
  const int freight = AddGroup(c.block, "Freight Inward", 0, kDirectExpense);
  const int admin = AddGroup(c.block, "Administration", 0, kIndirectExpense);
  const int property = AddGroup(c.block, "Property", 0, kAsset);
  const int deposits = AddGroup(c.block, "Deposits Held", 0, kLiability);
  const int north = AddGroup(c.block, "Debtors North", 27, kAsset);
  const int northEast = AddGroup(c.block, "Debtors North East", north, kAsset);
  const int office = AddGroup(c.block, "Office Costs", 14, kIndirectExpense);
  const int travel = AddGroup(c.block, "Travel", office, kIndirectExpense);
  for (int g : {otherIncome, service, freight, admin, property, deposits, north, northEast, office, travel})
    groups.push_back(g);

  // Extends all four vectors together, so one account number fits each of them.
  auto addAccount = [&](const std::string& name, int group) {
    c.accountNames.push_back(name);
    c.block.accountGroup.push_back(static_cast<int16_t>(group));
    c.block.broughtForward.push_back(0);
    c.openingCents.push_back(0);
  };
  addAccount("Cash", kCashGroup);
  addAccount("P&L A/C", 0);
  // Deals the accounts out over the groups in turn. The list starts at group 1, so account 2 takes
  // groups[2], which is group 3.
  for (int i = 2; i < accountCount; ++i)
    addAccount("Account " + std::to_string(i), groups[static_cast<std::size_t>(i) % groups.size()]);

  // Openings on balance sheet accounts only, their sum off by a difference;
  // odd seeds open "P&L A/C" too, as a company that starts with a result.
  for (int a = 0; a < accountCount; ++a) {
    if ((a == 1 && seed % 2 == 0) || c.IsIncomeOrExpense(a)) continue;
    // Converted to a signed type before the subtraction, which would wrap around in unsigned
    // arithmetic. The range is -10000.00 to 9999.99, where a positive opening is a debit.
    const int64_t cents = static_cast<int64_t>(random() % 2000000) - 1000000;
    c.openingCents[static_cast<std::size_t>(a)] = cents;
    c.block.broughtForward[static_cast<std::size_t>(a)] = static_cast<double>(cents) / 100.0;
  }

  auto randomDate = [&]() {
    // Stopping at day 28 keeps the date valid in every month.
    const int day = 1 + static_cast<int>(random() % 28);
    const int k = static_cast<int>(random() % 24);  // months from April 2003
    // For k = 0 this gives month 4 of 2003, for k = 9 month 1 of 2004 and for k = 23 month 3 of
    // 2005.
    return PackedDate{static_cast<uint16_t>(2003 + (k + 3) / 12), static_cast<uint8_t>(day),
                      static_cast<uint8_t>((k + 3) % 12 + 1)};
  };
  auto someAccount = [&]() {
    int a = 0;
    // Draws again on account 1, so the profit and loss account is posted to only where the voucher
    // loop below chooses it.
    do a = static_cast<int>(random() % static_cast<uint32_t>(accountCount));
    while (a == 1);
    return a;
  };
  // The amounts whose sums a double misses by a hair.
  const int hair = someAccount(), other = someAccount();
  // Cents and whether hair is credited; other takes the opposite side. In cents 1010 + 2020 - 3030
  // is exactly 0 and 70 - 40 is 30, while the same sums in doubles are slightly off. These five
  // vouchers are made even for a smaller voucherCount.
  const int64_t fixed[][2] = {{1010, 0}, {2020, 0}, {3030, 1}, {70, 0}, {40, 1}};
  uint32_t number = 1;
  for (const auto& f : fixed) {
    GeneratedVoucher v{{2003, 15, 5}, number++, {}};
    v.lines.push_back({hair, f[1] == 1, f[0]});
    v.lines.push_back({other, f[1] != 1, f[0]});
    c.vouchers.push_back(v);
  }
  while (static_cast<int>(c.vouchers.size()) < voucherCount) {
    GeneratedVoucher v{randomDate(), number++, {}};
    const int debits = 1 + static_cast<int>(random() % 3);
    int64_t total = 0;
    for (int i = 0; i < debits; ++i) {
      const int64_t cents = 1 + static_cast<int64_t>(random() % 500000);
      v.lines.push_back({someAccount(), false, cents});
      total += cents;
    }
    // Now and then the profit and loss account itself, in the second year.
    const bool toProfitAndLoss = v.date.year == 2005 || (v.date.year == 2004 && v.date.month >= 4);
    const int creditAccount = toProfitAndLoss && random() % 40 == 0 ? 1 : someAccount();
    // One credit for the sum of the one to three debits keeps the voucher balanced.
    v.lines.push_back({creditAccount, true, total});
    c.vouchers.push_back(v);
  }
  return c;
}

std::vector<uint8_t> GeneratedCompany::EntriesBytes() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(vouchers.size() * 3 * kEntryRecordSize);
  for (const GeneratedVoucher& v : vouchers)
    for (std::size_t i = 0; i < v.lines.size(); ++i) {
      const GeneratedLine& line = v.lines[i];
      EntryRecord r{};
      r.text[0] = ' ';
      // Every line but the last carries kEntryMoreRecords, which is how a reader finds the
      // voucher's end: of three lines, the first two have it. The account number fills the bits
      // above the shift and has to fit there, as the cast keeps 16 bits.
      r.flags =
          static_cast<uint16_t>((line.credit ? kEntryCredit : 0) | (i + 1 < v.lines.size() ? kEntryMoreRecords : 0) |
                                line.account << kEntryAccountShift);
      r.date = v.date;
      r.amount = static_cast<double>(line.cents) / 100.0;
      r.voucherNumber = v.number;
      uint8_t b[kEntryRecordSize];
      EncodeEntryRecord(r, b);
      bytes.insert(bytes.end(), b, b + sizeof b);
    }
  return bytes;
}

// Account 1 is answered first because it has no group to classify it. Others are filed under their
// top group, so accounts of nested groups add up beneath it.
std::string GeneratedCompany::JournalAccount(const GeneratedCompany& company, int account) {
  if (account == 1) return "equity:PL";
  static const char* const kClasses[] = {"assets", "liabilities", "expenses", "revenues", "expenses", "revenues"};
  const uint8_t nature = company.TopNature(account);
  return std::string(nature < 6 ? kClasses[nature] : "other") + ":G" + std::to_string(company.TopGroup(account)) +
         ":A" + std::to_string(account);
}

// Debits are positive and credits negative, so each entry sums to zero, as plain text accounting
// tools require.
std::string GeneratedCompany::Journal() const {
  std::string journal = "2003-04-01 Openings\n";
  int64_t sum = 0;
  for (std::size_t a = 0; a < openingCents.size(); ++a) {
    if (openingCents[a] == 0) continue;
    // More than one space must separate account and amount, since such journals allow single
    // spaces inside account names.
    journal += "    " + JournalAccount(*this, static_cast<int>(a)) + "    " + Cents(openingCents[a]) + "\n";
    sum += openingCents[a];
  }
  // Takes up the difference the openings leave: openings of 500 and -200 cents give -3.00 here.
  journal += "    equity:OpeningDiff    " + Cents(-sum) + "\n\n";
  for (const GeneratedVoucher& v : vouchers) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", v.date.year, v.date.month, v.date.day);
    journal += std::string(date) + " Voucher " + std::to_string(v.number) + "\n";
    for (const GeneratedLine& line : v.lines)
      journal +=
          "    " + JournalAccount(*this, line.account) + "    " + Cents(line.credit ? -line.cents : line.cents) + "\n";
    journal += "\n";
  }
  return journal;
}
