// fima, the company maintenance program: one command per start.
#include <csignal>

#include "fima/frame.h"
#include "platform/machine.h"

int main() {
  // Past a file-size limit a write fails with an error the commands report,
  // instead of the signal ending the program without a word.
  signal(SIGXFSZ, SIG_IGN);
  pc::Start("fima");
  return fima::RunMaintenanceProgram();
}
