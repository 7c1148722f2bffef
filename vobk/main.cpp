#include "platform/machine.h"
#include "vobk/posting_program.h"

int main() {
  pc::Start("vobk");
  return RunPostingProgram();
}
