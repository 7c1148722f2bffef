#pragma once
// The chart of the open company in memory: the group tree under "Primary"
// (28 built-in groups, up to 100 of the user's) and the accounts, "Cash"
// and "P&L A/C" first. Laid out alike in every program.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/account_record.h"
#include "common/group_record.h"

namespace common {

constexpr int kGroupCapacity = 128;
constexpr int kReservedGroupCount = 28;
constexpr int kUserGroupCapacity = kGroupCapacity - kReservedGroupCount;
// Every per-account array of the system is built to this one constant.
constexpr int accountCapacity = 4000;
constexpr int kBuiltInAccountCount = 2;
constexpr int16_t kCashGroup = 23;  // "Cash-In-Hand"

struct GroupTable {
  std::array<std::string, kGroupCapacity> names;
  std::array<uint8_t, kGroupCapacity> parent{};
  std::array<uint8_t, kGroupCapacity> nature{};
  int16_t count = 0;
};

struct AccountTable {
  std::array<std::string, accountCapacity> names;
  std::array<int16_t, accountCapacity> group{};
  // Balance brought forward to the start of the working period (+ debit).
  std::array<double, accountCapacity> broughtForward{};
  int16_t count = 0;
};

// The program's chart; both start as the built-in chart.
extern GroupTable groupTable;
extern AccountTable accountTable;

// The built-in groups, in index order.
struct ReservedGroup {
  const char* name;
  uint8_t parent;
  uint8_t nature;
};
extern const ReservedGroup reservedGroups[kReservedGroupCount];

// Back to the 28 built-in groups / the accounts "Cash" and "P&L A/C" with
// nothing brought forward.
void ResetGroupTable();
void ResetAccountTable();

// Appends a group (name cut to 41 characters). False, and nothing added,
// when the table is full: callers refuse the 129th group before asking.
bool AddGroup(const char* name, uint8_t parent, uint8_t nature);
void FillGroupRecord(GroupRecord& record, int index);

// Appends an account; the opening text becomes both its brought-forward
// balance and element `count` of `openings`. False when the table is full.
bool AddAccount(const char* name, int16_t group, const char* openingText, std::span<double> openings);
void FillAccountRecord(AccountRecord& record, int index, std::span<const double> balances);

// 1 when one of the first `count` names equals `name` in any letter case at
// an index other than `skip`, else 0.
int NameExists(const std::string* names, int count, const char* name, int skip);

}  // namespace common
