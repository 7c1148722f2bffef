// A headless run's script: loaded as a test's first program loads it, then
// released event by event through empty polls until it is used up.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless/script.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A `snap` line names a file to write: one with a path could write outside
// the work folder, so such lines lose their command word here.
std::string Confined(const uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    std::size_t snap = line.find("snap");
    if (snap != std::string::npos && line.find('/') != std::string::npos) text[start + snap] = 'S';
    start = end + 1;
  }
  return text;
}

// The parser warns on stderr about every line it does not understand;
// ORVANTA_FUZZ_VERBOSE keeps the warnings.
class QuietStderr {
 public:
  QuietStderr() {
    if (std::getenv("ORVANTA_FUZZ_VERBOSE")) return;
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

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
  QuietStderr quiet;
  const std::string path = fuzz::InWorkFolder("script.txt");
  FUZZ_CHECK(headless::LoadScript(path.c_str(), true));
  // Each poll releases at most one event; a line gives at most one event
  // per character (text) and a wait at most one poll per 20 ms of script
  // time, so a bounded number of polls must use the script up.
  pc::Machine& m = pc::Get();
  for (long polls = 0; !m.scriptDone && polls < 200000; ++polls) {
    headless::Poll();
    kbd::Flush();
  }
  return 0;
}
