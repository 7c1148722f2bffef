#pragma once
// The screens of the groups and accounts masters, as their menus run them.
#include <cstdint>
#include <span>

namespace acctmain {

void CreateGroups();
void ShowGroups();
void ModifyGroups();
// modify 0 creates accounts, 1 modifies them; openings is the accounts'
// opening balances (accountCapacity of them), + debit.
void EditAccounts(uint8_t modify, std::span<double> openings);
void ShowAccounts(std::span<const double> openings);

}  // namespace acctmain
