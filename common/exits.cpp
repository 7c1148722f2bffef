#include "common/exits.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/dos.h"

namespace common {

std::string ErrorLine(int16_t code) {
  return "Error: " + std::to_string(code) + " " + dos::ErrorText(errno);
}

void ShowLineAndWait(const std::string& line) {
  dos::PrintOut("\n");
  dos::PrintOut("%s", line.c_str());
  std::fflush(stdout);
  dos::WaitChar();
}

void ShowErrorAndWait(int16_t code) { ShowLineAndWait(ErrorLine(code)); }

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
