#include "acctmain/state/working_state.h"

#include <cstring>

using namespace common;

namespace acctmain {

CompanyRecord activeCompany = CompanyRecord::Create();
CompanyRecord openedCompany = CompanyRecord::Create();
CompanyList companyList = CompanyList::Create();
int16_t nextCompanyNumber = 0;
int16_t currentCompanyNumber = -1;
int16_t currentUser = 0;
uint8_t firstCreationPending = 1;
uint32_t nextVoucherNumber = 0;
uint8_t companyOpen = 0;
uint8_t balanceSheetSideFlag = 0;

int16_t logOutMinutes = 60;
uint32_t balanceSheetScale = 1;
uint32_t groupSummaryScale = 1;
uint8_t showPercentInBalanceSheet = 1;
uint8_t showPercentInGroupSummary = 1;
char standardNarration[kStandardNarrationSize] = {};

void ResetWorkingState() {
  activeCompany = CompanyRecord::Create();
  openedCompany = CompanyRecord::Create();
  companyList = CompanyList::Create();
  nextCompanyNumber = 0;
  currentCompanyNumber = -1;
  currentUser = 0;
  firstCreationPending = 1;
  nextVoucherNumber = 0;
  companyOpen = 0;
  balanceSheetSideFlag = 0;
  logOutMinutes = 60;
  balanceSheetScale = groupSummaryScale = 1;
  showPercentInBalanceSheet = showPercentInGroupSummary = 1;
  std::memset(standardNarration, 0, sizeof standardNarration);
}

}  // namespace acctmain
