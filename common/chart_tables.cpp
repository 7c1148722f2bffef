/*
 * Keeps the chart in two global tables, where a group or an account is identified by its index.
 * Both are filled with their built-in rows during static initialisation, and the reset functions
 * bring that state back. AddGroup and AddAccount append at the index held in the table's count,
 * while the two Fill functions turn one row back into a record. Names are limited to the same
 * length in both directions.
 */
#include "common/chart_tables.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstring>

#include "common/byte_codec.h"

namespace common {

// A row's position is its group index, and the parent column refers to those positions:
// "Cash-In-Hand" is row 23 with parent 6, "Current Assets". Reordering rows would break the
// parents and kCashGroup.
const ReservedGroup reservedGroups[kReservedGroupCount] = {
    {"Primary", 0, kAsset},
    {"Capital Account", 0, kLiability},
    {"Loans(Liability)", 0, kLiability},
    {"Current Liabilities", 0, kLiability},
    {"Fixed Assets", 0, kAsset},
    {"Investments", 0, kAsset},
    {"Current Assets", 0, kAsset},
    {"Misc. Expenses(Assets)", 0, kAsset},
    {"Suspence Account", 0, kAsset},
    {"Sales", 0, kDirectIncome},
    {"Direct Income", 0, kDirectIncome},
    {"Indirect Income", 0, kIndirectIncome},
    {"Purchases", 0, kDirectExpense},
    {"Direct Expenses", 0, kDirectExpense},
    {"Indirect Expenses", 0, kIndirectExpense},
    {"Reserves & Surplus", 1, kLiability},
    {"Bank OD Accounts", 2, kLiability},
    {"Secured Loans", 2, kLiability},
    {"Unsecured Loans", 2, kLiability},
    {"Duties & Taxes", 3, kLiability},
    {"Provisions", 3, kLiability},
    {"Sundry Creditors", 3, kLiability},
    {"Bank Accounts", 6, kAsset},
    {"Cash-In-Hand", 6, kAsset},
    {"Deposits(Assets)", 6, kAsset},
    {"Loans & Advances", 6, kAsset},
    {"Stock-In-Hand", 6, kAsset},
    {"Sundry Debtors", 6, kAsset},
};

namespace {

// The scan stops at the length limit, so a name filling its field without a NUL is not read
// further. A null name becomes empty.
std::string CutName(const char* name) {
  if (!name) return {};
  return std::string(name, strnlen(name, kChartNameMaxLength));
}

GroupTable BuiltInGroups() {
  GroupTable table;
  for (int i = 0; i < kReservedGroupCount; ++i) {
    table.names[i] = reservedGroups[i].name;
    table.parent[i] = reservedGroups[i].parent;
    table.nature[i] = reservedGroups[i].nature;
  }
  table.count = kReservedGroupCount;
  return table;
}

void BuiltInAccounts(AccountTable& table) {
  // Clears only the rows in use, so the first call, with count still 0, clears none. Old group
  // values beyond the built-in rows stay until AddAccount overwrites them.
  for (int i = 0; i < table.count; ++i) table.names[i].clear();
  table.names[0] = "Cash";
  table.group[0] = kCashGroup;
  table.names[1] = "P&L A/C";
  table.group[1] = 0;
  table.broughtForward.fill(0);
  table.count = kBuiltInAccountCount;
}

}  // namespace

GroupTable groupTable = BuiltInGroups();
// The account table is large: filled in place rather than built on the stack.
AccountTable accountTable;
namespace {
// Has to stay below accountTable, since objects in one file are initialised in the order of their
// definitions.
const bool accountTableReady = (BuiltInAccounts(accountTable), true);
}  // namespace

void ResetGroupTable() { groupTable = BuiltInGroups(); }

void ResetAccountTable() { BuiltInAccounts(accountTable); }

bool AddGroup(const char* name, uint8_t parent, uint8_t nature) {
  if (groupTable.count < 0 || groupTable.count >= kGroupCapacity) return false;
  int index = groupTable.count;
  groupTable.names[index] = CutName(name);
  groupTable.parent[index] = parent;
  groupTable.nature[index] = nature;
  ++groupTable.count;
  return true;
}

void FillGroupRecord(GroupRecord& record, int index) {
  assert(index >= 0 && index < groupTable.count);
  // The copy below adds no NUL, so what follows a short name comes from this fresh record.
  record = GroupRecord{};
  const std::string& name = groupTable.names[index];
  std::memcpy(record.name, name.data(), std::min(name.size(), kChartNameMaxLength));
  record.parent = groupTable.parent[index];
  record.nature = groupTable.nature[index];
}

bool AddAccount(const char* name, int16_t group, const char* openingText, std::span<double> openings) {
  if (accountTable.count < 0 || accountTable.count >= accountCapacity) return false;
  int index = accountTable.count;
  double opening = ParseOpeningText(openingText);
  accountTable.names[index] = CutName(name);
  accountTable.group[index] = group;
  accountTable.broughtForward[index] = opening;
  // A span shorter than the table is allowed; the opening is then kept only in broughtForward.
  if (static_cast<std::size_t>(index) < openings.size()) openings[index] = opening;
  ++accountTable.count;
  return true;
}

void FillAccountRecord(AccountRecord& record, int index, std::span<const double> balances) {
  assert(index >= 0 && index < accountTable.count);
  record = AccountRecord{};
  record.group = accountTable.group[index];
  const std::string& name = accountTable.names[index];
  std::memcpy(record.name, name.data(), std::min(name.size(), kChartNameMaxLength));
  // An account beyond the end of the span is stored with 0, not with its brought-forward balance.
  double balance = static_cast<std::size_t>(index) < balances.size() ? balances[index] : 0.0;
  std::string text = FormatOpeningText(balance);
  std::memcpy(record.opening, text.data(), std::min(text.size(), kOpeningTextSize - 1));
}

int NameExists(const std::string* names, int count, const char* name, int skip) {
  if (!names || !name) return 0;
  std::size_t length = std::strlen(name);
  for (int i = 0; i < count; ++i) {
    // Comparing lengths first keeps the character loop within both names. A skip of -1 leaves no
    // row out.
    if (i == skip || names[i].size() != length) continue;
    bool same = true;
    for (std::size_t k = 0; k < length && same; ++k) {
      same = std::tolower(static_cast<unsigned char>(names[i][k])) == std::tolower(static_cast<unsigned char>(name[k]));
    }
    if (same) return 1;
  }
  return 0;
}

}  // namespace common
