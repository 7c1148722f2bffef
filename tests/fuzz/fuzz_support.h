#pragma once
// What every fuzz target shares: a private folder that is the current
// directory (host and DOS) for the whole run, files written into it, the
// exchange file opened as a child opens it, and a stop for a broken promise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/packed_date.h"

namespace fuzz {

// Made once per process (mkdtemp), removed at exit; the current directory
// from the first call on. The machine is headless and never waits for keys.
const std::string& WorkFolder();
// A host path inside the work folder.
std::string InWorkFolder(const std::string& name);
// The bytes as a whole file of the work folder.
void WriteFile(const std::string& name, const uint8_t* data, std::size_t size);
void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFile(const std::string& name);
// Removes a file or folder of the work folder with everything in it.
void Remove(const std::string& name);
// "prsc" holding the bytes, opened on exchangeStream as a child opens it.
void OpenExchange(const uint8_t* data, std::size_t size);

// A headless machine without a script ends the process after so many
// empty polls in all (a key waited for counts one): a run is one command
// there, many here, so each run starts the count afresh.
void ForgetEmptyPolls();

// The working dates of every target's company: books from 1-4-2002, the
// period 1-4-2003 to 31-3-2004, today 25-12-2003.
void UseWorkingDates();
bool SameDate(const common::PackedDate& a, const common::PackedDate& b);

// Stops the run (abort, so libFuzzer keeps the input) with what failed.
[[noreturn]] void Fail(const char* condition, const char* file, int line);

}  // namespace fuzz

#define FUZZ_CHECK(condition)                                       \
  do {                                                              \
    if (!(condition)) ::fuzz::Fail(#condition, __FILE__, __LINE__); \
  } while (0)
