/*
 * Composes error lines and shows them on standard output, every display passing through
 * ShowTextAndWait; the two stops then exit.
 */
#include "common/exits.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/dos.h"

namespace common {

// Reads errno at the time of the call, so nothing that may change it should run between the
// failure and this.
std::string ErrorLine(int16_t code) { return "Error: " + std::to_string(code) + " " + dos::ErrorText(errno); }

std::string ErrorLine(int16_t code, const std::string& doing) { return ErrorLine(code, doing, dos::ErrorText(errno)); }

std::string ErrorLine(int16_t code, const std::string& doing, const std::string& why) {
  return "Error: " + std::to_string(code) + " " + doing + ": " + why;
}

void ShowTextAndWait(const std::string& text) {
  dos::PrintOut("%s", text.c_str());
  // The text may lack a final newline and could otherwise stay buffered during the wait.
  std::fflush(stdout);
  dos::WaitChar();
}

void ShowLineAndWait(const std::string& line) { ShowTextAndWait("\n" + line); }

void ShowErrorAndWait(int16_t code) { ShowLineAndWait(ErrorLine(code)); }

void ExitWithError(int16_t code) {
  ShowErrorAndWait(code);
  std::exit(1);
}

void ReportOutOfMemory() { ShowTextAndWait("\nNot Enough Memory."); }

void StopWithMessage(const char* message, int status) {
  ShowTextAndWait(message);
  std::exit(status);
}

}  // namespace common
