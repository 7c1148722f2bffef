// CPU used by a program idling at a key wait while the window front end
// shows its screen: graphics mode (nothing changes), then text mode (the
// cursor blinks), then text mode with a line of blinking characters too. Prints the whole process and each of its
// threads, the program thread's wake-ups, and beside them the anchor measured first in the same run: a bare SDL window
// whose loop waits on events.
#include <SDL.h>
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/platform/under_xvfb.h"
#include "platform/con.h"
#include "platform/fonts.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "platform/sdl/screen_composer.h"
#include "platform/sdl/window.h"

namespace {

constexpr double kMeasured_s = 5.0;

double ProcessCpu_s() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// CPU seconds of each thread of this process, by "tid name" (the
// scheduler's nanosecond count, finer than the clock ticks of /proc's stat).
std::map<std::string, double> ThreadCpu_s() {
  std::map<std::string, double> threads;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return threads;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const std::string folder = std::string("/proc/self/task/") + entry->d_name;
    char name[64] = "";
    unsigned long long ran_ns = 0;
    FILE* comm = std::fopen((folder + "/comm").c_str(), "r");
    FILE* schedstat = std::fopen((folder + "/schedstat").c_str(), "r");
    const bool read = comm != nullptr && schedstat != nullptr && std::fscanf(comm, "%63[^\n]", name) == 1 &&
                      std::fscanf(schedstat, "%llu", &ran_ns) == 1;
    if (comm != nullptr) std::fclose(comm);
    if (schedstat != nullptr) std::fclose(schedstat);
    if (read) threads[std::string(entry->d_name) + " " + name] = static_cast<double>(ran_ns) / 1e9;
  }
  closedir(tasks);
  return threads;
}

// Voluntary context switches of the main thread: its wake-ups from sleep.
long MainThreadWakeUps() {
  const std::string path = "/proc/self/task/" + std::to_string(getpid()) + "/status";
  FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return 0;
  char line[256];
  long switches = 0;
  while (std::fgets(line, sizeof line, file) != nullptr)
    if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &switches) == 1) break;
  std::fclose(file);
  return switches;
}

struct Share {
  double process_percent;
  double wakeUps_per_s;
};

// Measures on its own thread while the main thread idles, then calls `done`.
template <typename Done>
std::thread Meter(const char* what, Share& share, Done done) {
  return std::thread([what, &share, done] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the first frames settle
    const sdlfe::FrameStats frames = sdlfe::Stats();
    const double cpu = ProcessCpu_s();
    const long wakeUps = MainThreadWakeUps();
    const std::map<std::string, double> threads = ThreadCpu_s();
    const auto wall = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasured_s));
    const double used = ProcessCpu_s() - cpu;
    const long woke = MainThreadWakeUps() - wakeUps;
    const std::map<std::string, double> after = ThreadCpu_s();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    share = {100.0 * used / elapsed, static_cast<double>(woke) / elapsed};
    const sdlfe::FrameStats shown = sdlfe::Stats();
    std::printf(
        "%s\n  process: %6.2f %% of one core over %.1f s (%llu frames presented, %llu of them only the cells "
        "a blink changed); main thread woke %.0f times a second\n",
        what, share.process_percent, elapsed,
        static_cast<unsigned long long>(shown.presentedFrames - frames.presentedFrames),
        static_cast<unsigned long long>(shown.partFrames - frames.partFrames), share.wakeUps_per_s);
    for (const auto& [thread, seconds] : after) {
      const auto before = threads.find(thread);
      const double start = before == threads.end() ? 0.0 : before->second;
      std::printf("  thread %-28s %6.2f %%\n", thread.c_str(), 100.0 * (seconds - start) / elapsed);
    }
    done();
  });
}

// The anchor: an SDL window like the front end's (its X image drawn into
// once), whose loop waits on events (none come).
bool MeasureAnchor(Share& share) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  const Uint32 endEvent = SDL_RegisterEvents(1);
  SDL_Window* window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pc::kScreenWidth,
                                        pc::kScreenHeight, 0);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    SDL_Quit();
    return false;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
  std::thread meter = Meter("anchor: an SDL window waiting on events:", share, [&] {
    SDL_Event end{};
    end.type = endEvent;
    SDL_PushEvent(&end);
  });
  SDL_Event event;
  while (SDL_WaitEvent(&event) == 1 && event.type != endEvent) {}
  meter.join();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return true;
}

// Measures while the main thread waits for a key, then ends the wait with
// Esc; false when the wait did not end with that key.
bool MeasureIdle(const char* what, Share& share) {
  std::thread meter = Meter(what, share, [] { kbd::Push(0x011B); });
  const int key = kbd::ReadKey();
  meter.join();
  return key == 0x1B;
}

// Pixels of the window's picture unlike the whole screen composed in the
// blink phase it shows (-1 when it cannot be read).
int PixelsUnlikeAWholeRedraw() {
  std::vector<uint32_t> shown;
  sdlfe::BlinkPhase phase{};
  if (!sdlfe::CaptureFrame(shown, &phase)) return -1;
  std::vector<uint32_t> whole(shown.size());
  sdlfe::ComposeScreen(pc::Get(), fonts::Glyph8x16, phase, whole.data());
  int wrong = 0;
  for (size_t i = 0; i < shown.size(); ++i) wrong += shown[i] != whole[i];
  return wrong;
}

void Compare(const Share& measured, const Share& anchor) {
  std::printf("  against the anchor: %+.2f points of a core, %.0f wake-ups a second more\n",
              measured.process_percent - anchor.process_percent, measured.wakeUps_per_s - anchor.wakeUps_per_s);
}

}  // namespace

int main(int, char** argv) {
  bench::RunUnderXvfb(argv);
  Share anchor{};
  if (!MeasureAnchor(anchor)) {
    std::printf("no SDL window could be opened; nothing measured\n");
    return 0;
  }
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
  Share graphics{}, text{}, blinking{};
  const bool graphicsRead = MeasureIdle("graphics mode, waiting for a key:", graphics);
  Compare(graphics, anchor);
  con::TextModeOn();
  con::ClrScr();
  con::PutS("Waiting for a key");
  con::SetCursorShape(con::CursorShape::Normal);
  const bool textRead = MeasureIdle("text mode, blinking cursor, waiting for a key:", text);
  Compare(text, anchor);
  const int textWrong = PixelsUnlikeAWholeRedraw();
  con::GotoXY(1, 3);
  con::TextAttr(0x80 | 0x4E);
  con::PutS("Blinking characters, a whole line of them, blink at half the cursor's rate.....");
  con::GotoXY(18, 1);
  const bool blinkingRead = MeasureIdle("text mode, blinking cursor and a line of blinking characters:", blinking);
  Compare(blinking, anchor);
  const int blinkingWrong = PixelsUnlikeAWholeRedraw();
  // The figures are of a program that was waiting: each wait ended with
  // the key the meter typed; and of a window that showed its screen.
  const bool read = graphicsRead && textRead && blinkingRead;
  std::printf("checked: every wait ended with the Esc typed at its end: %s\n", read ? "yes" : "NO");
  std::printf("checked: after the text waits the window showed the whole screen of its blink phase: %s\n",
              textWrong == 0 && blinkingWrong == 0 ? "yes" : "NO");
  return read && textWrong == 0 && blinkingWrong == 0 ? 0 : 1;
}
