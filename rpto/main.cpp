// rpto, the print program: one report list printed as often as the user asks.
#include "platform/machine.h"
#include "rpto/print/print_program.h"

int main() {
  pc::Start("rpto");
  return rpto::RunPrintProgram();
}
