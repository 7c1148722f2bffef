// Placeholders until the drill-down, the report screens and printing are
// built. The compute-only fetches answer a zero result.
#include "acctmain/books/books.h"
#include "widgets/hooks.h"

namespace acctmain {

void BrowseLedger(int16_t, uint8_t) {}
void BrowseGroup(int16_t) {}
int16_t SelectLedger(uint8_t) { return -3; }
int16_t SelectGroupSummary() { return -3; }
int16_t FetchProfitAndLoss(int16_t&, double& netResult, uint8_t, uint8_t, uint8_t) {
  netResult = 0;
  return -1;
}
int16_t ShowProfitAndLoss(uint8_t) { return -3; }
int16_t FetchBalanceSheet(int16_t&, int16_t&, double, uint8_t, double& result, uint8_t, uint8_t& side) {
  result = 0;
  side = 0;
  return 0;
}
int16_t ShowBalanceSheet(uint8_t) { return -3; }
int16_t ShowTrialBalance(uint8_t) { return -3; }
void BrowseTrialBalance(uint8_t) {}
int16_t PickDayBookVoucher(int32_t&, uint8_t) { return -1; }
int16_t BrowseDayBook(uint8_t) { return -3; }
void RunPrintingMenu() {}

}  // namespace acctmain

void PrintReportList(const char* const*, int16_t, const char*, const char*, const char*, int16_t, const char*) {}
