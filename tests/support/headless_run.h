#pragma once
// Runs a piece of screen code on a fresh headless machine in a child
// process: a script of keys, clicks and virtual time drives it, and the
// child reports what it found back as text. Each run gets its own temporary
// folder for the script, the trace and the snapshots, so runs go in
// parallel; the test process itself never starts a machine.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <source_location>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/keys_mouse.h"
#include "platform/gfx.h"
#include "platform/headless/snapshot.h"
#include "platform/machine.h"
#include "tests/support/golden_picture.h"
#include "tests/support/script_text.h"
#include "tests/support/trace_text.h"

namespace widget_test {

// What the code under test reports from inside the child; each failure
// names the file and line of the check (or of the helper's caller that
// passes its own place on).
class Probe {
 public:
  explicit Probe(std::string folder) : folder_(std::move(folder)) {}
  void Check(bool condition, const std::string& what,
             const std::source_location& where = std::source_location::current()) {
    if (!condition)
      failures_ += std::string(where.file_name()) + ":" + std::to_string(where.line()) + ": " + what + "\n";
  }
  template <typename A, typename B>
  void Equal(const A& actual, const B& expected, const std::string& what,
             const std::source_location& where = std::source_location::current()) {
    if (!(actual == expected)) {
      std::ostringstream text;
      text << what << ": got " << actual << ", expected " << expected;
      Check(false, text.str(), where);
    }
  }
  const std::string& Failures() const { return failures_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::string failures_;
};

// A run's results; the run's folder (script, trace, snapshots) goes with
// it, kept only when ORVANTA_KEEP_RUNS is set, for a look at its trace and
// pictures.
struct RunResult {
  int status = -1;       // the child's exit status (2: the script ran out)
  std::string failures;  // empty when every check held
  std::string trace;     // the trace file
  std::string folder;

  RunResult() = default;
  RunResult(RunResult&& other) noexcept { *this = std::move(other); }
  RunResult& operator=(RunResult&& other) noexcept {
    if (this != &other) {
      RemoveFolder();
      status = other.status;
      failures = std::move(other.failures);
      trace = std::move(other.trace);
      folder = std::exchange(other.folder, std::string());
    }
    return *this;
  }
  RunResult(const RunResult&) = delete;
  RunResult& operator=(const RunResult&) = delete;
  ~RunResult() { RemoveFolder(); }

  void RemoveFolder() {
    if (folder.empty() || std::getenv("ORVANTA_KEEP_RUNS")) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    folder.clear();
  }
};

using fixture::ReadTextFile;
inline std::string ReadText(const std::string& path) { return ReadTextFile(path); }

// A copy of the framebuffer.
using Screen = std::vector<uint8_t>;
inline Screen GrabScreen() {
  const pc::Machine& m = pc::Get();
  return Screen(&m.framebuffer[0][0], &m.framebuffer[0][0] + pc::kScreenWidth * pc::kScreenHeight);
}

// The number of pixels that differ between two screens.
inline int CountDifferences(const Screen& a, const Screen& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

inline int MouseCounter() { return pc::Get().mouseShowCounter; }

// Inside the child: the screen is as it was before the code under test,
// and so is the mouse counter when one is given.
inline void ExpectScreenPutBack(Probe& probe, const Screen& before, std::optional<int> mouse = std::nullopt,
                                const std::source_location& where = std::source_location::current()) {
  probe.Equal(CountDifferences(before, GrabScreen()), 0, "changed pixels", where);
  if (mouse) probe.Equal(MouseCounter(), *mouse, "mouse counter", where);
}

// A busy background, so that a restore that misses a pixel shows.
inline void PaintPattern() {
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) gfx::PutPixel(x, y, (x / 3 + y / 5 + (x * y) % 7) % 16);
  }
}

// The busy background painted, then the screen and the mouse counter as
// the code under test finds them.
struct ScreenAndMouse {
  Screen screen;
  int mouse;
};
inline ScreenAndMouse PaintAndGrab() {
  PaintPattern();
  return {GrabScreen(), MouseCounter()};
}

// A click as a hand makes it, and a drag (tests/support/script_text.h).
inline std::string Click(int x, int y) { return fixture::ClickScript(x, y); }
inline std::string Drag(int x1, int y1, int x2, int y2) { return fixture::DragScript(x1, y1, x2, y2); }

// Runs `body` in a child process with the script; graphics are on, the
// background colour is 3 and the mouse is reset and shown, as acctmain has
// them after start-up.
inline RunResult RunHeadless(const std::string& script, const std::function<void(Probe&)>& body) {
  RunResult result;
  std::string folderTemplate = (std::filesystem::temp_directory_path() / "orvanta-widgets-XXXXXX").string();
  if (!mkdtemp(folderTemplate.data())) return result;
  result.folder = folderTemplate;
  const std::string scriptPath = result.folder + "/script";
  std::ofstream(scriptPath) << script;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    setenv("ORVANTA_FRONTEND", "headless", 1);
    setenv("ORVANTA_SCRIPT", scriptPath.c_str(), 1);
    setenv("ORVANTA_SNAPSHOTS", result.folder.c_str(), 1);
    setenv("ORVANTA_TRACE", (result.folder + "/trace").c_str(), 1);
    setenv("ORVANTA_MOUSE", "1", 1);
    unsetenv(pc::kMachineVariable);
    // A program starts inside its drive: with drive C: mapped, the run
    // starts at the drive's root.
    if (const char* drive = std::getenv("ORVANTA_DRIVE_C")) {
      if (chdir(drive) != 0) std::exit(3);
    }
    pc::Start("widgets_test");
    gfx::OpenGraphics();
    gfx::SetBkColour(3);
    common::ResetMouse();
    common::ShowMouseCursor();
    Probe probe(result.folder);
    body(probe);
    std::ofstream(result.folder + "/failures") << probe.Failures();
    std::exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.failures = ReadText(result.folder + "/failures");
  result.trace = ReadText(result.folder + "/trace");
  return result;
}

// Removes a run's folder before the result goes (the result removes it
// itself otherwise).
inline void Discard(RunResult& result) { result.RemoveFolder(); }

using fixture::TraceLines;
using DrawnText = fixture::TracedText;
inline std::vector<DrawnText> DrawnTexts(const std::string& trace) { return fixture::TracedTexts(trace); }

// The characters drawn on pixel row y, in the order they were drawn
// (colour -1: any colour).
inline std::string TextOnRow(const std::string& trace, int y, int colour = -1) {
  std::string row;
  for (const DrawnText& t : DrawnTexts(trace)) {
    if (t.y == y && (colour < 0 || t.colour == colour)) row += t.text;
  }
  return row;
}

inline bool HasText(const std::string& trace, int x, int y, int colour, const std::string& text) {
  for (const DrawnText& t : DrawnTexts(trace)) {
    if (t.x == x && t.y == y && t.colour == colour && t.text == text) return true;
  }
  return false;
}

// Compares a snapshot with its golden picture under a folder of the source
// tree (tests/widgets/golden/ unless given).
inline std::string CompareWithGolden(const RunResult& run, const std::string& name,
                                     const std::string& goldenFolder = "tests/widgets/golden") {
  return fixture::ComparePictureWithGolden(run.folder + "/" + name + ".png",
                                           std::string(ORVANTA_SOURCE_DIR) + "/" + goldenFolder + "/" + name + ".png");
}

}  // namespace widget_test
