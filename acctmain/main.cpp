// acctmain, the program the user starts.
#include "acctmain/company/start_up.h"
#include "platform/machine.h"

int main() {
  pc::Start("acctmain");
  acctmain::ConstructGlobals();
  acctmain::RunMainProgram();
}
