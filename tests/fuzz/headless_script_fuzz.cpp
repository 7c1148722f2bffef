// A headless run's script: loaded as a test's first program loads it, then
// released event by event through empty polls until it is used up.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/headless/script.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

namespace {

// Each line as the script file holds it, but for two kinds that become
// comments: a `snap` line that names a path (it could write outside the work
// folder) and a line the parser refuses (a refused line ends the run, which
// would end the fuzzer too).
std::string Confined(const uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const bool snapOutside = line.find("snap") != std::string::npos && line.find('/') != std::string::npos;
    if (snapOutside || headless::CheckScriptLine(line) != nullptr) text.insert(start, "#");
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
  // program that reads every key would; it asks the keyboard and the mouse
  // in turn.
  pc::Machine& m = pc::Get();
  for (long polls = 0; !m.scriptDone && polls < 200000; ++polls) {
    headless::Poll(polls % 2 ? pc::IdleSource::Mouse : pc::IdleSource::Keyboard);
    kbd::Flush();
  }
  return 0;
}
