// fima, the company maintenance program: one command per start.
#include "fima/frame.h"
#include "platform/machine.h"

int main() {
  pc::Start("fima");
  return fima::RunMaintenanceProgram();
}
