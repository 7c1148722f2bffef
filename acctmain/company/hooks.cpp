// The toolkit's calls up into acctmain.
#include "widgets/hooks.h"

#include "acctmain/company/key_panel_actions.h"
#include "common/keys.h"

using namespace common;

namespace widgets {

uint8_t companyOpen = 0;

uint8_t LogOutIfIdle() { return acctmain::LogOutIfIdle(); }

void HandleCalculatorKey(int16_t& key) {
  if (key != kKeyAltC) return;
  acctmain::RunCalculator();
  key = kKeyCtrlA;
}

void RunCompanyAction(int16_t& index) { acctmain::RunCompanyAction(index); }

}  // namespace widgets
