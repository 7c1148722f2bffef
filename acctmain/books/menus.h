#pragma once
// The cascade of menus while a company is open.
#include <cstdint>

namespace acctmain {

void RunMainMenu();
void RunAccountsInfoMenu();
void RunTransactionsMenu();
void RunDisplayMenu();
// 1 when a route was taken, 0 when the menu was left.
uint8_t ChooseModifyRoute();
void RunVoucherQuery();

}  // namespace acctmain
