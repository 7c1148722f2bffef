#pragma once
// acctmain's program-wide working state: the open company, the numbers
// the voucher screen and the reports start from, and the settings that
// live in memory only. The working dates themselves (periodStart,
// periodEnd, currentDate) are common/working_dates.h; the chart is
// common/chart_tables.h; the voucher line being entered is entries'
// currentEntryLine.
#include <cstdint>

#include "common/company_list.h"
#include "common/company_record.h"

namespace acctmain {

// The open company's record ("No Company Selected" while none is open) and
// the second record the company screens fill before opening one.
extern common::CompanyRecord activeCompany;
extern common::CompanyRecord openedCompany;
// The in-memory company list ("main.ppk") and the number the next created
// company gets.
extern common::CompanyList companyList;
extern int16_t nextCompanyNumber;
// The open company's number (-1 none), stored in the list by SaveCompanyList;
// the user who logged in to it; cleared by the first creation of a run.
extern int16_t currentCompanyNumber;
extern int16_t currentUser;
extern uint8_t firstCreationPending;
// The number offered to the next voucher (vobk command 10, +1 per saved
// voucher).
extern uint32_t nextVoucherNumber;
// 1 while a company is open (the toolkit asks through its hooks).
extern uint8_t companyOpen;
// Sent with and returned by every balance-sheet request.
extern uint8_t balanceSheetSideFlag;

// Working settings (the "Settings" screen), never written to a file.
constexpr int kStandardNarrationSize = 200;
extern int16_t logOutMinutes;
extern uint32_t balanceSheetScale;
extern uint32_t groupSummaryScale;
extern uint8_t showPercentInBalanceSheet;
extern uint8_t showPercentInGroupSummary;
extern char standardNarration[kStandardNarrationSize];

// Back to the values of a program that has just started (for tests).
void ResetWorkingState();

}  // namespace acctmain
