#include "common/exits.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/dos.h"

namespace common {

void ShowErrorAndWait(int16_t code) {
  const char* text = dos::ErrorText(errno);
  dos::PrintOut("\n");
  dos::PrintOut("Error: %d %s", code, text);
  std::fflush(stdout);
  dos::WaitChar();
}

void ExitWithError(int16_t code) {
  ShowErrorAndWait(code);
  std::exit(1);
}

void ReportOutOfMemory() {
  dos::PrintOut("\nNot Enough Memory.");
  std::fflush(stdout);
  dos::WaitChar();
}

void StopWithMessage(const char* message, int status) {
  dos::PrintOut("%s", message);
  std::fflush(stdout);
  dos::WaitChar();
  std::exit(status);
}

}  // namespace common
