/*
 * Sets up what a fuzz run works on and stops the process when a check fails. The first call for
 * the work folder creates it and enters it; the file helpers build their paths through that call,
 * so they trigger the setup themselves. The exchange stream, the machine's poll counters and the
 * working dates are process-wide and outlive a run, so helpers here put them back to a known
 * state.
 */
#include "tests/fuzz/fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/exchange_file.h"
#include "common/working_dates.h"
#include "platform/dos.h"
#include "platform/machine.h"

using namespace common;

extern "C" void __sanitizer_report_error_summary(const char* text);

namespace fuzz {
namespace {

std::string MakeWorkFolder() {
  // Headless, no script: a message box that waits for a key returns at once.
  setenv("ORVANTA_FRONTEND", "headless", 1);
  unsetenv("ORVANTA_SCRIPT");
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp replaces the six X's in place, so the pattern has to be a writable string. An empty
  // TMPDIR counts as unset.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvanta-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  char real[PATH_MAX];
  // Resolved before chdir: a path from a relative TMPDIR would no longer lead to the folder
  // afterwards.
  std::string path = realpath(pattern.c_str(), real) ? real : pattern;
  if (chdir(path.c_str()) != 0) {
    std::perror("chdir");
    std::abort();
  }
  dos::ResetCurrentDirectory();
  return path;
}

void RemoveWorkFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(WorkFolder(), ignored);
}

}  // namespace

const std::string& WorkFolder() {
  // Never destroyed: the exit handler that removes the folder needs it.
  static const std::string* path = [] {
    // The exit handler is registered once the folder exists, and its own call to WorkFolder() then
    // just returns the stored path.
    auto* made = new std::string(MakeWorkFolder());
    std::atexit(RemoveWorkFolder);
    return made;
  }();
  return *path;
}

std::string InWorkFolder(const std::string& name) { return WorkFolder() + "/" + name; }

void WriteFile(const std::string& name, const uint8_t* data, std::size_t size) {
  std::ofstream out(InWorkFolder(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", name.c_str());
    std::abort();
  }
}

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  WriteFile(name, bytes.data(), bytes.size());
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(InWorkFolder(name), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Remove(const std::string& name) {
  std::error_code ignored;
  std::filesystem::remove_all(InWorkFolder(name), ignored);
}

void OpenExchange(const uint8_t* data, std::size_t size) {
  // An earlier run may have left the stream open, so it is closed before the file is rewritten.
  exchangeStream.Close();
  WriteFile("prsc", data, size);
  if (Result<> opened = OpenChildExchangeFile(); !opened) {
    std::fprintf(stderr, "fuzz: cannot open the exchange file: %s\n", opened.Message().c_str());
    std::abort();
  }
}

void ForgetEmptyPolls() {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  m.exhaustedPolls = 0;
  m.exhaustedAt_ms = 0;
}

void UseWorkingDates() {
  auto date = [](int day, int month, int year) {
    // PackedDate takes year, day, month: date(31, 3, 2004) becomes {2004, 31, 3}.
    return PackedDate{static_cast<uint16_t>(year), static_cast<uint8_t>(day), static_cast<uint8_t>(month)};
  };
  booksStartDate = date(1, 4, 2002);
  periodStart = date(1, 4, 2003);
  periodEnd = date(31, 3, 2004);
  currentDate = date(25, 12, 2003);
}

bool SameDate(const PackedDate& a, const PackedDate& b) {
  return a.year == b.year && a.day == b.day && a.month == b.month;
}

void Fail(const char* condition, const char* file, int line) {
  char text[512];
  // A longer message is cut to 511 characters and its NUL.
  std::snprintf(text, sizeof text, "fuzz: %s:%d: %s does not hold", file, line, condition);
  // Also where the sanitizers report, which stays open when libFuzzer
  // closes the target's stderr (-close_fd_mask).
  __sanitizer_report_error_summary(text);
  std::fprintf(stderr, "%s\n", text);
  std::abort();
}

}  // namespace fuzz
