// A headless run's script: loaded as a test's first program loads it, then
// released event by event through empty polls until it is used up.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/headless/script.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::size_t LongestDigitRun(const std::string& text) {
  std::size_t longest = 0, run = 0;
  for (char c : text) {
    run = c >= '0' && c <= '9' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Faults of the parser not mended yet (inputs in
// tests/fuzz/regressions/headless_script/): numbers that overflow in a
// mouse position, a wait and a time line. Such lines are taken out here so
// that a run goes on to find other faults; ORVANTA_FUZZ_ALL_FAULTS=1 keeps
// them. Remove each case once its fault is mended.
bool HitsKnownFault(const std::string& line) {
  std::istringstream words(line);
  std::string command, rest;
  words >> command;
  std::getline(words, rest);
  if (command == "move" || command == "click") return LongestDigitRun(rest) > 6;
  if (command == "wait") return !(std::strtod(rest.c_str(), nullptr) < 1e6);
  if (command == "time") return LongestDigitRun(rest) > 4;
  return false;
}

// Each line as the script file holds it, with two changes: a `snap` line
// that names a path loses its command word (it could write outside the
// work folder), and so does a line of a known fault.
std::string Confined(const uint8_t* data, std::size_t size) {
  static const bool allFaults = std::getenv("ORVANTA_FUZZ_ALL_FAULTS") != nullptr;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const std::size_t snap = line.find("snap");
    if (snap != std::string::npos && line.find('/') != std::string::npos) text[start + snap] = 'S';
    if (!allFaults && HitsKnownFault(line)) text.insert(start, "#");
    start = text.find('\n', start);
    start = start == std::string::npos ? text.size() : start + 1;
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  static bool once = [] {
    // Snapshots of `snap` lines stay inside the work folder.
    setenv("ORVANTA_SNAPSHOTS", fuzz::InWorkFolder("snaps").c_str(), 1);
    mkdir(fuzz::InWorkFolder("snaps").c_str(), 0700);
    return true;
  }();
  (void)once;
  std::string script = Confined(data, size);
  fuzz::WriteFile("script.txt", reinterpret_cast<const uint8_t*>(script.data()), script.size());
  const std::string path = fuzz::InWorkFolder("script.txt");
  FUZZ_CHECK(headless::LoadScript(path.c_str(), true));
  // Each poll releases at most one event; keys are taken away at once, as a
  // program that reads every key would.
  pc::Machine& m = pc::Get();
  for (long polls = 0; !m.scriptDone && polls < 200000; ++polls) {
    headless::Poll();
    kbd::Flush();
  }
  return 0;
}
