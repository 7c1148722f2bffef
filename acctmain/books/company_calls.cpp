/*
 * Keeps one table of function pointers, replaced whole by SetCompanyCalls, and forwards a call
 * only when its pointer is set.
 */
#include "acctmain/books/company_calls.h"

namespace acctmain {
namespace {

CompanyCalls companyCalls;

}  // namespace

void SetCompanyCalls(const CompanyCalls& calls) { companyCalls = calls; }

void DrawCompanyPicture(const char* fileName, int16_t x, int16_t y) {
  if (companyCalls.drawPicture) companyCalls.drawPicture(fileName, x, y);
}

void QuitProgram() {
  if (companyCalls.quitProgram) companyCalls.quitProgram();
}

}  // namespace acctmain
