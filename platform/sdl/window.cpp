#include "platform/sdl/window.h"

#include <SDL.h>
#include <dirent.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/fonts.h"
#include "platform/futex.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/sdl/run_end.h"
#include "platform/sdl/screen_composer.h"
#include "platform/sdl/screen_layout.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/shared_field.h"
#include "platform/sdl/square_wave.h"

namespace sdlfe {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);  // 60 frames a second
// A screen that has not changed for a while, with no input, is looked at 20
// times a second: a clock's second or a blink still shows within 50 ms.
constexpr auto kRestingFrame = std::chrono::milliseconds(50);
constexpr auto kRestAfter = std::chrono::milliseconds(500);
constexpr int kMaxScale = 8;
constexpr int kPixels = pc::kScreenWidth * pc::kScreenHeight;

// The largest whole scale whose window fits `share` of the screen's usable
// area, from 1 to kMaxScale (kMaxScale when the area is not known).
int LargestScale(double share) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return kMaxScale;
  const int across = static_cast<int>(share * bounds.w) / pc::kScreenWidth;
  const int down = static_cast<int>(share * bounds.h) / pc::kScreenHeight;
  return std::clamp(std::min(across, down), 1, kMaxScale);
}

// The window's scale: ORVANTA_SCALE when it is set, made small enough for the
// window to fit the screen; else the largest that fits about three quarters
// of it. A setting that is no whole number from 1 up, or too large, is named
// on standard error with the scale used instead.
int WindowScale() {
  const char* text = std::getenv("ORVANTA_SCALE");
  if (text == nullptr || *text == '\0') return LargestScale(0.75);
  const int largest = LargestScale(1.0);
  char* end = nullptr;
  const long asked = std::strtol(text, &end, 10);
  if (*end != '\0' || asked < 1) {
    const double number = std::strtod(text, &end);
    const int nearest =
        *end == '\0' && std::isfinite(number) && number >= 1 ? static_cast<int>(std::min<double>(number, largest)) : 1;
    std::fprintf(stderr, "Orvanta: ORVANTA_SCALE \"%s\" is not a whole number from 1 up; using %d\n", text, nearest);
    return nearest;
  }
  if (asked <= largest) return static_cast<int>(asked);
  SDL_Rect bounds{};
  SDL_GetDisplayUsableBounds(0, &bounds);
  std::fprintf(stderr, "Orvanta: ORVANTA_SCALE %s is too large for the screen (%d x %d); using %d\n", text, bounds.w,
               bounds.h, largest);
  return largest;
}

// Drivers that open no window anyone sees: SDL falls back to them when the
// display it was given cannot be reached.
bool ShowsAWindow(const char* driver) {
  if (driver == nullptr) return false;
  for (const char* hidden : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, hidden) == 0) return false;
  return true;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The sound back ends worth trying when SDL_AUDIODRIVER chooses none: a sound
// server that is running, or ALSA when there is a sound card. With neither
// the speaker stays silent without asking SDL, whose ALSA back end would
// write alsa-lib's complaints on standard error before giving up.
std::vector<const char*> SoundDrivers() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string runtimeDir = runtime != nullptr && *runtime != '\0' ? runtime : "";
  std::vector<const char*> drivers;
  if (std::getenv("PIPEWIRE_REMOTE") != nullptr || (!runtimeDir.empty() && Exists(runtimeDir + "/pipewire-0")))
    drivers.push_back("pipewire");
  if (std::getenv("PULSE_SERVER") != nullptr || (!runtimeDir.empty() && Exists(runtimeDir + "/pulse/native")))
    drivers.push_back("pulseaudio");
  bool soundCard = false;
  if (DIR* devices = opendir("/dev/snd")) {
    while (const dirent* entry = readdir(devices))
      if (std::strncmp(entry->d_name, "pcm", 3) == 0) soundCard = true;
    closedir(devices);
  }
  if (soundCard) drivers.push_back("alsa");
  return drivers;
}

// Starts SDL's audio through the first back end that works; false for none.
bool InitSound() {
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  if (chosen != nullptr && *chosen != '\0') return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  for (const char* driver : SoundDrivers()) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  }
  return false;
}

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

bool DisplayNamed() { return Named("DISPLAY") || Named("WAYLAND_DISPLAY"); }

// Starts SDL's video on the display the environment names (X11 first, as
// SDL prefers it), and on no other: where that display cannot be reached,
// SDL would go on to a driver that shows nothing. SDL_VIDEODRIVER, when
// set, is followed, but a driver that shows nothing still counts as none.
bool InitVideo() {
  if (Named("SDL_VIDEODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (ShowsAWindow(SDL_GetCurrentVideoDriver())) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
    if (!Named(variable)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  return false;
}

// Everything that decides what the window shows; a new picture is presented
// only when it changes.
struct ShownState {
  uint32_t frameSerial;
  pc::VideoMode mode;
  uint8_t backgroundColour, cursorVisible;
  int16_t cursorColumn, cursorRow;
  int16_t mouseX, mouseY;
  bool pointerVisible;
  BlinkPhase phase;

  bool operator==(const ShownState&) const = default;
};

struct Speaker {
  const pc::Machine* machine = nullptr;
  SquareWave wave{44100};
  SDL_AudioDeviceID device = 0;
};

void FillAudio(void* userdata, Uint8* stream, int length) {
  auto* speaker = static_cast<Speaker*>(userdata);
  speaker->wave.Fill(reinterpret_cast<int16_t*>(stream), length / 2, LoadShared(speaker->machine->tone_hz));
}

class Window {
 public:
  explicit Window(pc::Machine& onScreen) : machine(onScreen), pixels(kPixels) {}

  // Runs on the front end's own thread: SDL's video calls all happen there.
  void Run(std::promise<bool> opened) {
    const bool ok = Open();
    opened.set_value(ok);
    if (!ok) return;
    Loop();
    Close();
  }

  // Other threads never call SDL: they leave a request (a stop, a capture)
  // that the loop takes at its next look, at most a resting frame away.
  // Woken through SDL's queue, the loop would have SDL send an X message to
  // the window from the caller's thread, on a connection of SDL's own that
  // the X server may serve after this thread's request to destroy the
  // window: an X error (BadWindow) that ends the program, or hangs it when
  // it was already ending.
  void RequestStop() { stopRequested = true; }

  bool Capture(std::vector<uint32_t>& out, BlinkPhase* phase) {
    std::unique_lock lock(captureMutex);
    captureTarget = &out;
    captureOk = false;
    captureDone = false;
    const bool answered =
        captureChanged.wait_for(lock, std::chrono::seconds(5), [&] { return captureDone || stopped.load(); });
    captureTarget = nullptr;
    if (phase != nullptr) *phase = capturedPhase;
    return answered && captureDone && captureOk;
  }

  FrameStats Stats() const {
    return {presentedFrames.load(), static_cast<double>(busy_ns.load()) / 1e6,
            outputWidth.load(),     outputHeight.load(),
            fullScreen.load(),      partFrames.load()};
  }

  bool IsRunning() const { return !stopped.load(); }

 private:
  bool Open() {
    // The programs own their signals. The window's surface is its X image
    // (no texture behind it): drawing straight into it is plenty for a
    // 16-colour 640 x 480 screen, and needs no GPU driver.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!InitVideo()) {
      SDL_Quit();
      stopped = true;
      return false;
    }
    const int scale = WindowScale();
    window = SDL_CreateWindow("Orvanta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pc::kScreenWidth * scale,
                              pc::kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    // The picture is scaled into the window's own surface, which keeps what
    // it shows between frames: a blink redraws only the cells it changes.
    const bool drawable = window != nullptr && SDL_GetWindowSurface(window) != nullptr;
    if (!drawable) {
      DestroyVideo();
      stopped = true;
      return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // the machine's own pointer is drawn instead
    // Characters come from text input, in the user's keyboard layout.
    SDL_StartTextInput();
    SDL_RaiseWindow(window);
    OpenSpeaker();
    return true;
  }

  void OpenSpeaker() {
    // No sound device is silence, never a failure.
    if (!InitSound()) return;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = FillAudio;
    wanted.userdata = &speaker;
    SDL_AudioSpec got{};
    speaker.machine = &machine;
    // Asking for no changes but the rate keeps the samples 16-bit mono.
    speaker.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (speaker.device == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    speaker.wave = SquareWave(got.freq);
    SDL_PauseAudioDevice(speaker.device, 0);
    speakerStop = false;
    speakerRest = std::thread(&Window::RestSpeakerWhenSilent, this);
    pthread_setname_np(speakerRest.native_handle(), "orvanta-speaker");
  }

  void CloseSpeaker() {
    // SDL's audio thread must be free to end.
    if (speakerRest.joinable()) {
      speakerStop = true;
      pc::WakeWaiters(machine.tone_hz);
      speakerRest.join();
    }
    if (speaker.device != 0) SDL_CloseAudioDevice(speaker.device);
    speaker.device = 0;
  }

  // A speaker silent for a second stops asking for samples: SDL's audio
  // thread waits on the device's lock, held by this thread, instead of
  // waking some ninety times a second to play silence. The next tone (which
  // wakes this thread at once) lets it go on.
  void RestSpeakerWhenSilent() {
    bool held = false;
    auto lastTone = Clock::now();
    while (!speakerStop) {
      const int32_t tone = LoadShared(machine.tone_hz);
      if (tone != 0) lastTone = Clock::now();
      const bool rest = Clock::now() - lastTone > std::chrono::seconds(1);
      if (rest != held) {
        if (rest) SDL_LockAudioDevice(speaker.device);
        else SDL_UnlockAudioDevice(speaker.device);
        held = rest;
      }
      // Resting: until a tone; sounding or lately: a look every 100 ms.
      pc::WaitWhile(machine.tone_hz, tone, held ? -1 : 100);
    }
    if (held) SDL_UnlockAudioDevice(speaker.device);
  }

  void DestroyVideo() {
    if (staging != nullptr) SDL_FreeSurface(staging);
    if (window != nullptr) SDL_DestroyWindow(window);
    staging = nullptr;
    window = nullptr;
    SDL_Quit();
  }

  void Close() {
    CloseSpeaker();
    DestroyVideo();
    std::lock_guard lock(captureMutex);
    stopped = true;
    captureChanged.notify_all();
  }

  void Loop() {
    auto nextFrame = Clock::now();
    auto lastActivity = Clock::now();
    while (!stopRequested) {
      const auto now = Clock::now();
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextFrame - now);
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(wait.count(), 0)))) {
        Handle(event);
        while (SDL_PollEvent(&event)) Handle(event);
        // What the program does with the input shows at the next frame.
        lastActivity = Clock::now();
        nextFrame = std::min(nextFrame, lastActivity + kFrame);
      }
      if (closeRequested) {
        CloseSpeaker();
        DestroyVideo();
        EndRun(machine);
      }
      if (Clock::now() >= nextFrame) {
        const ShownState state = Current();
        if (exposed || !shownOnce || state != shown) {
          // A blink alone is no sign of a program at work.
          ShownState unblinked = state;
          unblinked.phase = shown.phase;
          if (!shownOnce || unblinked != shown) lastActivity = Clock::now();
          Present(state, nullptr);
        }
        const Clock::duration period =
            Clock::now() - lastActivity < kRestAfter ? Clock::duration(kFrame) : Clock::duration(kRestingFrame);
        nextFrame += period;
        if (nextFrame < Clock::now()) nextFrame = Clock::now() + period;
      }
      ServeCapture();
    }
  }

  ShownState Current() const {
    ShownState state{};
    state.frameSerial = LoadShared(machine.frameSerial);
    state.mode = LoadShared(machine.mode);
    state.backgroundColour = LoadShared(machine.backgroundColour);
    state.cursorVisible = LoadShared(machine.cursorVisible);
    state.cursorColumn = LoadShared(machine.cursorColumn);
    state.cursorRow = LoadShared(machine.cursorRow);
    state.mouseX = LoadShared(machine.mouseX);
    state.mouseY = LoadShared(machine.mouseY);
    state.pointerVisible = PointerVisible(machine);
    // Blinking matters only in text mode, and only for what is there to
    // blink, so a still screen is not presented again.
    state.phase = {true, true};
    if (state.mode == pc::VideoMode::Text) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch());
      const BlinkPhase now = BlinkPhaseAt(ms.count());
      if (state.cursorVisible != 0) state.phase.cursorOn = now.cursorOn;
      if (AnyBlinkingCell()) state.phase.textOn = now.textOn;
    }
    return state;
  }

  bool AnyBlinkingCell() const {
    for (const auto& row : machine.text)
      for (const pc::TextCell& cell : row)
        if (cell.attribute & 0x80) return true;
    return false;
  }

  // Shows the machine's screen; with `readBack`, also reads the picture the
  // window shows back. Only what changed is drawn again: nothing when the
  // state is the one shown, the cells a blink changes when only the blink's
  // phase is new, else the whole window.
  bool Present(const ShownState& state, std::vector<uint32_t>* readBack) {
    const auto started = Clock::now();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    // The picture in its 4:3 proportion, centred, nearest-pixel scaled; the
    // rest of a resized or full-screen window black.
    const PictureRect place = PictureIn(surface->w, surface->h);
    const bool sameWindow = surface == shownSurface && place == scaler.Placed();
    ShownState unblinked = state;
    unblinked.phase = shown.phase;
    Drawn drawn{nullptr, 0};
    if (exposed || !shownOnce || !sameWindow || unblinked != shown) {
      scaler.Place(place);
      ComposeScreen(machine, fonts::Glyph8x16, state.phase, pixels.data());
      drawn = DrawWhole(surface, place);
      if (drawn.pixels != nullptr) SDL_UpdateWindowSurface(window);
    } else if (state.phase != shown.phase) {
      const CellRect cells = CellsChangedByBlink(machine, shown.phase, state.phase);
      drawn = DrawCells(surface, cells, state.phase);
      if (drawn.pixels != nullptr) ++partFrames;
    } else {
      drawn = Target(surface);
    }
    if (drawn.pixels == nullptr) return false;
    outputWidth = surface->w;
    outputHeight = surface->h;
    bool ok = true;
    if (readBack != nullptr) ok = ReadBack(drawn, place, *readBack);
    if (!shownOnce || state != shown || exposed) ++presentedFrames;
    shown = state;
    shownOnce = true;
    shownSurface = surface;
    exposed = false;
    busy_ns += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - started).count();
    return ok;
  }

  // 32-bit pixels of 0xAARRGGBB (the alpha ignored) the picture is scaled
  // into: the window's surface when it has that format, else a surface of
  // the window's size that is copied into it.
  struct Drawn {
    uint32_t* pixels;
    int pitch;
  };

  Drawn Target(SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)
      return {static_cast<uint32_t*>(surface->pixels), surface->pitch};
    if (staging == nullptr || staging->w != surface->w || staging->h != surface->h) {
      if (staging != nullptr) SDL_FreeSurface(staging);
      staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (staging == nullptr) return {nullptr, 0};
      SDL_SetSurfaceBlendMode(staging, SDL_BLENDMODE_NONE);
    }
    return {static_cast<uint32_t*>(staging->pixels), staging->pitch};
  }

  // Copies what was drawn into `rect` of the staging surface to the window's.
  void CopyStaged(SDL_Surface* surface, SDL_Rect rect) {
    if (staging != nullptr && staging->pixels != surface->pixels) SDL_BlitSurface(staging, &rect, surface, &rect);
  }

  Drawn DrawWhole(SDL_Surface* surface, const PictureRect& place) {
    const Drawn target = Target(surface);
    if (target.pixels == nullptr) return target;
    // The black bands beside or above and below the picture.
    auto black = [&](int x, int y, int width, int height) {
      for (int row = y; row < y + height; ++row)
        std::fill_n(reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(target.pixels) + row * target.pitch) + x, width,
                    PaletteColour(0));
    };
    black(0, 0, surface->w, place.y);
    black(0, place.y + place.height, surface->w, surface->h - place.y - place.height);
    black(0, place.y, place.x, place.height);
    black(place.x + place.width, place.y, surface->w - place.x - place.width, place.height);
    scaler.Scale(pixels.data(), {0, 0, pc::kScreenWidth, pc::kScreenHeight}, target.pixels, target.pitch);
    CopyStaged(surface, {0, 0, surface->w, surface->h});
    return target;
  }

  Drawn DrawCells(SDL_Surface* surface, const CellRect& cells, BlinkPhase phase) {
    const Drawn target = Target(surface);
    if (target.pixels == nullptr || cells.Empty()) return target;
    ComposeTextCells(machine, fonts::Glyph8x16, phase, cells, pixels.data());
    const PictureRect written = scaler.Scale(pixels.data(), PixelsOfCells(cells), target.pixels, target.pitch);
    if (written.width <= 0 || written.height <= 0) return target;
    SDL_Rect rect{written.x, written.y, written.width, written.height};
    CopyStaged(surface, rect);
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
    return target;
  }

  bool ReadBack(const Drawn& drawn, const PictureRect& place, std::vector<uint32_t>& out) const {
    const int width = place.width, height = place.height;
    if (width <= 0 || height <= 0) return false;
    // Each machine pixel is read at the centre of the block it was scaled
    // to, so a scale that is no whole number reads no neighbour.
    out.resize(kPixels);
    for (int y = 0; y < pc::kScreenHeight; ++y) {
      const int sourceY = place.y + (2 * y + 1) * height / (2 * pc::kScreenHeight);
      const auto* line = reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(drawn.pixels) +
                                                           static_cast<ptrdiff_t>(sourceY) * drawn.pitch);
      for (int x = 0; x < pc::kScreenWidth; ++x)
        out[y * pc::kScreenWidth + x] = 0xFF000000 | line[place.x + (2 * x + 1) * width / (2 * pc::kScreenWidth)];
    }
    return true;
  }

  void ServeCapture() {
    std::lock_guard lock(captureMutex);
    if (captureTarget == nullptr || captureDone) return;
    captureOk = Present(Current(), captureTarget);
    capturedPhase = shown.phase;
    captureDone = true;
    captureChanged.notify_all();
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: closeRequested = true; break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED)
          exposed = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) UpdateShiftState();
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_INSERT && !event.key.repeat) insertOn = !insertOn;
        UpdateShiftState();
        // Alt+Enter is the window's own: it never reaches the program.
        if (IsAltEnter(event.key.keysym)) {
          if (!event.key.repeat) ToggleFullScreen();
          break;
        }
        if (const uint16_t word = keyboard.KeyDown(event.key.keysym); word != 0) kbd::Push(word);
        pc::NoteInput();
        break;
      case SDL_TEXTINPUT:
        for (const uint16_t word : keyboard.Text(event.text.text)) kbd::Push(word);
        pc::NoteInput();
        break;
      case SDL_KEYUP:
        keyboard.KeyUp();
        UpdateShiftState();
        break;
      case SDL_MOUSEMOTION:
        MovePointer(event.motion.x, event.motion.y);
        pc::NoteInput();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                           : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                     : -1;
        if (button < 0) break;
        MovePointer(event.button.x, event.button.y);
        // A click shorter than the program's poll still shows the button
        // down to its next look.
        mouse::SetButton(button, event.type == SDL_MOUSEBUTTONDOWN, true);
        pc::NoteInput();
        break;
      }
      default: break;
    }
  }

  static bool IsAltEnter(const SDL_Keysym& keysym) {
    return (keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
           (keysym.mod & KMOD_ALT) != 0 && (keysym.mod & (KMOD_CTRL | KMOD_SHIFT)) == 0;
  }

  void ToggleFullScreen() {
    const bool now = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, now ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) fullScreen = !now;
    exposed = true;
  }

  void MovePointer(int windowX, int windowY) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const MousePoint point = WindowToMouse(windowX, windowY, width, height, LoadShared(machine.mode));
    mouse::MoveTo(point.x, point.y);
  }

  void UpdateShiftState() { kbd::SetShiftState(ShiftFlagsOf(static_cast<uint16_t>(SDL_GetModState()), insertOn)); }

  pc::Machine& machine;
  std::vector<uint32_t> pixels;
  SDL_Window* window = nullptr;
  SDL_Surface* staging = nullptr;  // for a window surface of another format
  SDL_Surface* shownSurface = nullptr;
  PictureScaler scaler;
  Speaker speaker;
  std::thread speakerRest;
  std::atomic<bool> speakerStop{false};
  KeyboardInput keyboard;

  std::atomic<bool> stopRequested{false};
  std::atomic<bool> stopped{false};
  bool closeRequested = false;
  bool exposed = false;
  bool shownOnce = false;
  bool insertOn = false;
  ShownState shown{};

  std::mutex captureMutex;
  std::condition_variable captureChanged;
  std::vector<uint32_t>* captureTarget = nullptr;
  bool captureDone = false;
  bool captureOk = false;
  BlinkPhase capturedPhase{true, true};

  std::atomic<uint64_t> presentedFrames{0};
  std::atomic<uint64_t> partFrames{0};
  std::atomic<int64_t> busy_ns{0};
  std::atomic<int> outputWidth{0}, outputHeight{0};
  std::atomic<bool> fullScreen{false};
};

std::mutex lifecycle;
std::unique_ptr<Window> current;
std::thread frontEnd;

void StopLocked() {
  if (!current) return;
  current->RequestStop();
  if (frontEnd.joinable()) {
    if (frontEnd.get_id() == std::this_thread::get_id()) frontEnd.detach();
    else frontEnd.join();
  }
  current.reset();
}

}  // namespace

}  // namespace sdlfe

// Defined under their qualified names: they must match platform/front_end.h.
bool sdlfe::Start(pc::Machine& machine) {
  if (!DisplayNamed()) return false;
  std::lock_guard lock(lifecycle);
  // A program that ends without stopping the window still closes it before
  // the thread's objects are destroyed.
  static const bool stopAtExit = std::atexit(Stop) == 0;
  (void)stopAtExit;
  if (current && current->IsRunning()) return true;
  StopLocked();
  fonts::Load();
  current = std::make_unique<Window>(machine);
  std::promise<bool> opened;
  std::future<bool> result = opened.get_future();
  frontEnd = std::thread(&Window::Run, current.get(), std::move(opened));
  pthread_setname_np(frontEnd.native_handle(), "orvanta-window");
  if (result.get()) return true;
  frontEnd.join();
  current.reset();
  return false;
}

void sdlfe::Stop() {
  std::lock_guard lock(lifecycle);
  StopLocked();
}

namespace sdlfe {

bool Running() {
  std::lock_guard lock(lifecycle);
  return current && current->IsRunning();
}

bool CaptureFrame(std::vector<uint32_t>& pixels, BlinkPhase* shownPhase) {
  std::lock_guard lock(lifecycle);
  return current && current->IsRunning() && current->Capture(pixels, shownPhase);
}

FrameStats Stats() {
  std::lock_guard lock(lifecycle);
  return current ? current->Stats() : FrameStats{0, 0.0, 0, 0, false, 0};
}

}  // namespace sdlfe
