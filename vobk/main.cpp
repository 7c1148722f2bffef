#include <csignal>

#include "platform/machine.h"
#include "vobk/posting_program.h"

using namespace vobk;

int main() {
  // Past a file-size limit a write then fails with an error that the
  // program reports, instead of the signal ending it without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  pc::Start("vobk");
  return RunPostingProgram();
}
