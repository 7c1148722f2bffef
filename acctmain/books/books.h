#pragma once
// The screens of the books side, as the menus and the company side call
// them: the masters, the voucher screens, the drill-down, the report
// screens and the printing menu.
#include <cstdint>

#include "common/working_dates.h"

namespace acctmain {

// Groups and accounts masters.
void RunGroupsMenu();
void RunAccountsMenu();

// Vouchers.
void EnterVouchers();
void ModifyVoucher(int32_t voucherId);
int16_t DeleteVouchers();

// Ledger and group drill-down.
void BrowseLedger(int16_t account, uint8_t print);
void BrowseGroup(int16_t group);
int16_t SelectLedger(uint8_t print);
int16_t SelectGroupSummary();

// Report screens. LoadPeriodBalances runs the first two compute-only, over
// the span before the period (`span`: the dates of vobk's GLBFILE).
int16_t FetchProfitAndLoss(int16_t& pickedGroup, double& netResult, uint8_t show, uint8_t print, uint8_t park,
                           const common::WorkingDates& span = common::CurrentWorkingDates());
int16_t ShowProfitAndLoss(uint8_t print);
int16_t FetchBalanceSheet(int16_t& pickedGroup, int16_t& profitAndLossRow, double profitAndLossNet, uint8_t print,
                          double& result, uint8_t computeOnly, uint8_t& side,
                          const common::WorkingDates& span = common::CurrentWorkingDates());
int16_t ShowBalanceSheet(uint8_t print);
int16_t ShowTrialBalance(uint8_t print);
void BrowseTrialBalance(uint8_t print);
int16_t PickDayBookVoucher(int32_t& voucherId, uint8_t print);
int16_t BrowseDayBook(uint8_t print);

// Printing.
void RunPrintingMenu();

}  // namespace acctmain
