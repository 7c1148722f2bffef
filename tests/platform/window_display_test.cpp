// The window front end on a real X server (Xvfb): the picture it shows, and
// real key presses and pointer moves reaching the program.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/con.h"
#include "platform/fonts.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/palette.h"
#include "platform/sdl/screen_composer.h"
#include "platform/sdl/window.h"

extern char** environ;

namespace {

constexpr int kRootWidth = 1024, kRootHeight = 768;
// The window opens centred on the X screen; no window manager moves it.
constexpr int kWindowLeft = (kRootWidth - pc::kScreenWidth) / 2;
constexpr int kWindowTop = (kRootHeight - pc::kScreenHeight) / 2;

// An X server of the test's own; it picks a free display number itself.
class Xvfb {
 public:
  bool Start(std::string& why) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return why = "no pipe", false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string screen = std::to_string(kRootWidth) + "x" + std::to_string(kRootHeight) + "x24";
    const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(),
                          "-nolisten", "tcp", nullptr};
    const int failed = posix_spawnp(&pid, "Xvfb", &actions, nullptr,
                                    const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed != 0) {
      close(fds[0]);
      pid = -1;
      return why = "Xvfb is not installed (package xvfb)", false;
    }
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c;
    while (poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return why = "Xvfb did not start", false;
    display = ":" + number;
    return true;
  }

  void Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }

  std::string display;

 private:
  pid_t pid = -1;
};

// XTest, loaded at run time so the tests need only the run-time libraries
// (libx11-6, libxtst6).
struct XTest {
  using Display = void;
  Display* (*OpenDisplay)(const char*) = nullptr;
  int (*CloseDisplay)(Display*) = nullptr;
  int (*Sync)(Display*, int) = nullptr;
  unsigned long (*StringToKeysym)(const char*) = nullptr;
  unsigned char (*KeysymToKeycode)(Display*, unsigned long) = nullptr;
  int (*FakeKeyEvent)(Display*, unsigned, int, unsigned long) = nullptr;
  int (*FakeMotionEvent)(Display*, int, int, int, unsigned long) = nullptr;
  int (*FakeButtonEvent)(Display*, unsigned, int, unsigned long) = nullptr;
  Display* display = nullptr;

  bool Load(const std::string& name, std::string& why) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (x11 == nullptr || xtst == nullptr) return why = "needs libx11-6 and libxtst6", false;
    Bind(x11, OpenDisplay, "XOpenDisplay");
    Bind(x11, CloseDisplay, "XCloseDisplay");
    Bind(x11, Sync, "XSync");
    Bind(x11, StringToKeysym, "XStringToKeysym");
    Bind(x11, KeysymToKeycode, "XKeysymToKeycode");
    Bind(xtst, FakeKeyEvent, "XTestFakeKeyEvent");
    Bind(xtst, FakeMotionEvent, "XTestFakeMotionEvent");
    Bind(xtst, FakeButtonEvent, "XTestFakeButtonEvent");
    if (!OpenDisplay || !CloseDisplay || !Sync || !StringToKeysym || !KeysymToKeycode ||
        !FakeKeyEvent || !FakeMotionEvent || !FakeButtonEvent)
      return why = "the X libraries lack XTest", false;
    display = OpenDisplay(name.c_str());
    if (display == nullptr) return why = "cannot open " + name, false;
    return true;
  }

  template <typename F>
  static void Bind(void* library, F& function, const char* symbol) {
    function = reinterpret_cast<F>(dlsym(library, symbol));
  }

  void Key(const char* keysym, bool down) {
    const unsigned char code = KeysymToKeycode(display, StringToKeysym(keysym));
    ASSERT_NE(code, 0) << keysym;
    FakeKeyEvent(display, code, down, 0);
    Sync(display, 0);
  }

  // Moves the pointer to a pixel of the window (scale 1).
  void MoveTo(int x, int y) {
    FakeMotionEvent(display, -1, kWindowLeft + x, kWindowTop + y, 0);
    Sync(display, 0);
  }

  void Button(unsigned button, bool down) {
    FakeButtonEvent(display, button, down, 0);
    Sync(display, 0);
  }
};

template <typename Condition>
bool WaitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The ring is looked at directly: a poll that finds it empty would count as
// the program's idle poll.
bool KeyInRing() {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  return m.keyHead != m.keyTail;
}

class WindowDisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!server.Start(skipReason)) return;
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("ORVANTA_SCALE");
    // The machine stays headless for the other tests of this program; the
    // window is started on it directly.
    setenv("ORVANTA_FRONTEND", "headless", 1);
    pc::Start("window_test");
    if (!sdlfe::Start(pc::Get())) {
      skipReason = "the window cannot be opened on " + server.display;
      return;
    }
    if (!x.Load(server.display, skipReason)) return;
    skipReason.clear();
  }

  static void TearDownTestSuite() {
    sdlfe::Stop();
    if (x.display != nullptr) x.CloseDisplay(x.display);
    x.display = nullptr;
    server.Stop();
  }

  void SetUp() override {
    if (!skipReason.empty()) GTEST_SKIP() << skipReason;
    // Keys go to the window under the pointer (no window manager).
    x.MoveTo(320, 240);
    kbd::Flush();
  }

  static std::vector<uint32_t> Capture() {
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(sdlfe::CaptureFrame(pixels));
    EXPECT_EQ(pixels.size(), size_t(pc::kScreenWidth * pc::kScreenHeight));
    return pixels;
  }

  static Xvfb server;
  static XTest x;
  static std::string skipReason;
};

Xvfb WindowDisplayTest::server;
XTest WindowDisplayTest::x;
std::string WindowDisplayTest::skipReason = "no X server";

TEST_F(WindowDisplayTest, ShowsTheFramebufferPixelForPixel) {
  ASSERT_EQ(gfx::OpenGraphics(), 0);
  gfx::SetBkColour(3);
  pc::Machine& m = pc::Get();
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int x = 0; x < pc::kScreenWidth; ++x)
      m.framebuffer[y][x] = uint8_t((x / 3 + y * 7) % 16);
  pc::Touch();
  const std::vector<uint32_t> pixels = Capture();
  ASSERT_FALSE(pixels.empty());
  int wrong = 0;
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int x = 0; x < pc::kScreenWidth; ++x)
      wrong += (pixels[y * pc::kScreenWidth + x] & 0xFFFFFF) !=
               pc::ShownColour(m.framebuffer[y][x], 3);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, pc::kEgaPalette[3]);  // index 0 shown as the background
}

TEST_F(WindowDisplayTest, ShowsTextModeCellsInTheFont) {
  con::TextModeOn();
  con::SetCursorShape(con::CursorShape::Hidden);
  con::TextAttr(0x1E);
  con::ClrScr();
  con::GotoXY(3, 2);
  con::PutS("Orvanta \xB3\xDB");
  pc::Touch();
  const std::vector<uint32_t> pixels = Capture();
  ASSERT_FALSE(pixels.empty());
  std::vector<uint32_t> want(pixels.size());
  sdlfe::ComposeScreen(pc::Get(), fonts::Glyph8x16, {true, true}, want.data());
  EXPECT_TRUE(pixels == want);
  // The 'O' at column 3, row 2 has yellow pixels on blue.
  int yellow = 0;
  for (int line = 0; line < 16; ++line)
    for (int bit = 0; bit < 8; ++bit)
      yellow += pixels[(40 + 16 + line) * pc::kScreenWidth + 16 + bit] ==
                sdlfe::PaletteColour(14);
  EXPECT_GT(yellow, 10);
}

TEST_F(WindowDisplayTest, RealKeyPressesReachTheProgramAsBiosKeyWords) {
  struct Case {
    std::vector<const char*> modifiers;
    const char* key;
    uint16_t word;
  };
  const Case cases[] = {
      {{}, "a", 0x1E61},           {{"Shift_L"}, "a", 0x1E41},  {{}, "Return", 0x1C0D},
      {{}, "Escape", 0x011B},      {{}, "F1", 0x3B00},          {{}, "Left", 0x4B00},
      {{}, "Delete", 0x5300},      {{"Alt_L"}, "c", 0x2E00},    {{"Control_L"}, "a", 0x1E01},
      {{"Shift_L"}, "F1", 0x5400}, {{"Shift_L"}, "Tab", 0x0F00}, {{"Shift_L"}, "1", 0x0221},
      {{}, "KP_Home", 0x4700},     {{}, "space", 0x3920},       {{"Control_L"}, "F10", 0x6700},
  };
  for (const Case& c : cases) {
    for (const char* modifier : c.modifiers) x.Key(modifier, true);
    x.Key(c.key, true);
    x.Key(c.key, false);
    for (const char* modifier : c.modifiers) x.Key(modifier, false);
    ASSERT_TRUE(WaitFor(KeyInRing)) << c.key;
    EXPECT_EQ(kbd::ReadKeyWord(), c.word) << c.key;
    // Modifiers and releases give no key words of their own.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(KeyInRing()) << c.key;
    kbd::Flush();
  }
}

TEST_F(WindowDisplayTest, ShiftStateFollowsTheModifiersHeld) {
  x.Key("Control_L", true);
  EXPECT_TRUE(WaitFor([] { return (kbd::ShiftState() & 0x04) != 0; }));
  x.Key("Control_L", false);
  EXPECT_TRUE(WaitFor([] { return (kbd::ShiftState() & 0x04) == 0; }));
}

TEST_F(WindowDisplayTest, PointerMovesAndClicksReachTheMouseDriverAndShowOnlyInTheWindow) {
  ASSERT_EQ(gfx::OpenGraphics(), 0);
  gfx::SetBkColour(3);
  gfx::ClearDevice();
  mouse::Registers regs{};
  regs.ax = 0;
  mouse::Interrupt(regs);
  regs = {};
  regs.ax = 1;
  mouse::Interrupt(regs);

  pc::Machine& m = pc::Get();
  x.MoveTo(100, 50);
  ASSERT_TRUE(WaitFor([&] { return m.mouseX == 100 && m.mouseY == 50; }))
      << m.mouseX << "," << m.mouseY;
  x.Button(1, true);
  x.Button(1, false);
  ASSERT_TRUE(WaitFor([&] { return m.releases[0].count == 1; }));
  regs = {};
  regs.ax = 5;
  regs.bx = 0;
  mouse::Interrupt(regs);
  EXPECT_EQ(regs.bx, 1);  // one press of the left button
  EXPECT_EQ(regs.cx, 100);
  EXPECT_EQ(regs.dx, 50);

  const std::vector<uint32_t> pixels = Capture();
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(pixels[50 * pc::kScreenWidth + 100], sdlfe::PaletteColour(0));   // outline
  EXPECT_EQ(pixels[55 * pc::kScreenWidth + 102], sdlfe::PaletteColour(15));  // inside
  EXPECT_EQ(m.framebuffer[50][100], 0);  // the framebuffer never holds it
  EXPECT_EQ(m.framebuffer[55][102], 0);

  regs = {};
  regs.ax = 2;
  mouse::Interrupt(regs);
  const std::vector<uint32_t> hidden = Capture();
  ASSERT_FALSE(hidden.empty());
  EXPECT_EQ(hidden[55 * pc::kScreenWidth + 102], sdlfe::PaletteColour(3));
}

TEST_F(WindowDisplayTest, PresentsOnlyWhenTheScreenChanges) {
  ASSERT_EQ(gfx::OpenGraphics(), 0);
  pc::Touch();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const uint64_t before = sdlfe::Stats().presentedFrames;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(sdlfe::Stats().presentedFrames, before);
  pc::Touch();
  EXPECT_TRUE(WaitFor([&] { return sdlfe::Stats().presentedFrames > before; }));
}

}  // namespace
