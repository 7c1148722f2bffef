#pragma once
// The two stops on standard output that every program links.
#include <cstdint>
#include <string>

namespace common {

// "\nError: %d %s" with the system's text for the current error, a key,
// exit status 1.
[[noreturn]] void ExitWithError(int16_t code);
// The message and the key of ExitWithError, without the exit.
void ShowErrorAndWait(int16_t code);
// The line of ExitWithError, "Error: %d %s", for a failure that is shown later.
std::string ErrorLine(int16_t code);
// The same line for a stop that names what it was doing and on which file:
// "Error: 180 Reading C:\DATA\DATA1\cole.dat: No such file or directory";
// `why` in place of the system's text where that text would not be the cause.
std::string ErrorLine(int16_t code, const std::string& doing);
std::string ErrorLine(int16_t code, const std::string& doing, const std::string& why);
// The text as it stands, flushed, then a key: what every stop on standard
// output shows before it ends or gives up.
void ShowTextAndWait(const std::string& text);
// A new line, then the line, and a key: the stop of ShowErrorAndWait for a
// line composed beforehand.
void ShowLineAndWait(const std::string& line);
// "\nNot Enough Memory." and a key; returns, the caller gives up the
// operation that asked for the memory.
void ReportOutOfMemory();
// Shows a message, waits for one key and ends the program with the status.
[[noreturn]] void StopWithMessage(const char* message, int status);

}  // namespace common
