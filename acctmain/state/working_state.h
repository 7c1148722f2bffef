#pragma once
// acctmain's program-wide working state: the open company, the numbers
// the voucher screen and the reports start from, and the settings that
// live in memory only. The working dates themselves (periodStart,
// periodEnd, currentDate) are common/working_dates.h; the chart is
// common/chart_tables.h; the voucher line being entered is entries'
// currentEntryLine.
#include <cstdint>
#include <string>

#include "common/company_list.h"
#include "common/company_record.h"
#include "platform/dos.h"

namespace acctmain {

constexpr int kStandardNarrationSize = 200;

// acctmain's working state, one instance; the screens name its fields as
// they always have (activeCompany, companyOpen, logOutMinutes, ...).
struct WorkingState {
  // The open company's record ("No Company Selected" while none is open)
  // and the second record the company screens fill before opening one.
  common::CompanyRecord activeCompany = common::CompanyRecord::Create();
  common::CompanyRecord openedCompany = common::CompanyRecord::Create();
  // The in-memory company list ("main.ppk") and the number the next
  // created company gets.
  common::CompanyList companyList = common::CompanyList::Create();
  int16_t nextCompanyNumber = 0;
  // The open company's number (-1 none), stored in the list by
  // SaveCompanyList; the user who logged in to it; cleared by the first
  // creation of a run.
  int16_t currentCompanyNumber = -1;
  int16_t currentUser = 0;
  uint8_t firstCreationPending = 1;
  // The number offered to the next voucher (vobk command 10, +1 per saved
  // voucher).
  uint32_t nextVoucherNumber = 0;
  // 1 while a company is open (the toolkit asks through its hooks).
  uint8_t companyOpen = 0;
  // Sent with and returned by every balance-sheet request.
  uint8_t balanceSheetSideFlag = 0;

  // Working settings (the "Settings" screen), never written to a file.
  int16_t logOutMinutes = 60;
  uint32_t balanceSheetScale = 1;
  uint32_t groupSummaryScale = 1;
  uint8_t showPercentInBalanceSheet = 1;
  uint8_t showPercentInGroupSummary = 1;
  char standardNarration[kStandardNarrationSize] = {};

  // True while the idle log-out runs, so that the waits inside it (the
  // game's child run) do not log out again.
  bool loggingOut = false;
  // "main.ppk", open from start-up to shut-down, and its path; the
  // shut-down runs once.
  dos::File companyListStream;
  std::string companyListPath;
  bool shutDownDone = false;
};
extern WorkingState workingState;

inline common::CompanyRecord& activeCompany = workingState.activeCompany;
inline common::CompanyRecord& openedCompany = workingState.openedCompany;
inline common::CompanyList& companyList = workingState.companyList;
inline int16_t& nextCompanyNumber = workingState.nextCompanyNumber;
inline int16_t& currentCompanyNumber = workingState.currentCompanyNumber;
inline int16_t& currentUser = workingState.currentUser;
inline uint8_t& firstCreationPending = workingState.firstCreationPending;
inline uint32_t& nextVoucherNumber = workingState.nextVoucherNumber;
inline uint8_t& companyOpen = workingState.companyOpen;
inline uint8_t& balanceSheetSideFlag = workingState.balanceSheetSideFlag;
inline int16_t& logOutMinutes = workingState.logOutMinutes;
inline uint32_t& balanceSheetScale = workingState.balanceSheetScale;
inline uint32_t& groupSummaryScale = workingState.groupSummaryScale;
inline uint8_t& showPercentInBalanceSheet = workingState.showPercentInBalanceSheet;
inline uint8_t& showPercentInGroupSummary = workingState.showPercentInGroupSummary;
inline char (&standardNarration)[kStandardNarrationSize] = workingState.standardNarration;

// Back to the values of a program that has just started (for tests): all
// of workingState ("main.ppk" closed).
void ResetWorkingState();

}  // namespace acctmain
