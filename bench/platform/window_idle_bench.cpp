// CPU used by a program idling at a key wait while the window front end
// shows its screen: graphics mode (nothing changes), then text mode (the
// cursor blinks). Prints the whole process and each of its threads.
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "bench/platform/under_xvfb.h"
#include "platform/con.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "platform/sdl/window.h"

namespace {

constexpr double kMeasured_s = 3.0;

double ProcessCpu_s() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// CPU seconds of each thread of this process, by "tid name".
std::map<std::string, double> ThreadCpu_s() {
  std::map<std::string, double> threads;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return threads;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const std::string path = std::string("/proc/self/task/") + entry->d_name + "/stat";
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) continue;
    char line[512] = "";
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    const char* open = std::strchr(line, '(');
    const char* close = std::strrchr(line, ')');
    if (!read || open == nullptr || close == nullptr) continue;
    unsigned long user = 0, system = 0;
    // after the name: state and 10 fields, then utime and stime
    if (std::sscanf(close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user,
                    &system) != 2)
      continue;
    threads[std::string(entry->d_name) + " " + std::string(open + 1, close)] =
        static_cast<double>(user + system) / tick;
  }
  closedir(tasks);
  return threads;
}

// Measures while the main thread waits for a key, then ends the wait.
void MeasureIdle(const char* what) {
  std::thread meter([what] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the first frames settle
    const uint64_t frames = sdlfe::Stats().presentedFrames;
    const double cpu = ProcessCpu_s();
    const std::map<std::string, double> threads = ThreadCpu_s();
    const auto wall = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasured_s));
    const double used = ProcessCpu_s() - cpu;
    const std::map<std::string, double> after = ThreadCpu_s();
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    std::printf("%s\n  process: %6.2f %% of one core over %.1f s (%llu frames presented)\n", what,
                100.0 * used / elapsed, elapsed,
                static_cast<unsigned long long>(sdlfe::Stats().presentedFrames - frames));
    for (const auto& [thread, seconds] : after) {
      const auto before = threads.find(thread);
      const double start = before == threads.end() ? 0.0 : before->second;
      std::printf("  thread %-28s %6.2f %%\n", thread.c_str(), 100.0 * (seconds - start) / elapsed);
    }
    kbd::Push(0x011B);
  });
  kbd::ReadKey();
  meter.join();
}

}  // namespace

int main(int, char** argv) {
  bench::RunUnderXvfb(argv);
  setenv("ORVANTA_FRONTEND", "window", 1);
  pc::Start("window_idle_bench");
  if (!sdlfe::Running()) {
    std::printf("no window could be opened; nothing measured\n");
    return 0;
  }
  gfx::OpenGraphics();
  gfx::SetBkColour(3);
  gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kLightGrey);
  gfx::Bar(100, 100, 540, 380);
  MeasureIdle("graphics mode, waiting for a key:");
  con::TextModeOn();
  con::ClrScr();
  con::PutS("Waiting for a key");
  con::SetCursorShape(con::CursorShape::Normal);
  MeasureIdle("text mode, blinking cursor, waiting for a key:");
  return 0;
}
