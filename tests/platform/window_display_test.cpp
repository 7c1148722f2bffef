// The window front end on a real X server (Xvfb): the picture it shows, and
// real key presses and pointer moves reaching the program.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/con.h"
#include "platform/dos_process.h"
#include "platform/fonts.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/palette.h"
#include "platform/sdl/screen_composer.h"
#include "platform/sdl/window.h"
#include "platform/speaker.h"
#include "tests/platform/xvfb_server.h"
#include "tests/support/caller.h"
#include "tests/support/temp_folder.h"

// Only the types of Xlib (the functions are loaded at run time); its macro
// names that clash with GoogleTest's go.
#include <SDL.h>
#include <X11/Xlib.h>
#undef None
#undef Bool
#undef Status
#undef CursorShape

extern char** environ;

// libdbus, which SDL opens for input methods, keeps a buffer it never frees
// when it finds no session bus. It is no allocation of ours; the leak check of
// the sanitizer build passes it by and still reports every other.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

constexpr const char* kNoSessionBus = "unix:path=/nonexistent/orvanta-test-bus";

// The window opens centred on the X screen; no window manager moves it. The
// screen holds the window scaled by 2.
constexpr int kRootWidth = 1600, kRootHeight = 1200;

using platformtest::Xvfb;

// XTest, loaded at run time so the tests need only the run-time libraries
// (libx11-6, libxtst6).
struct XTest {
  using Display = ::Display;
  Display* (*OpenDisplay)(const char*) = nullptr;
  int (*CloseDisplay)(Display*) = nullptr;
  int (*Sync)(Display*, int) = nullptr;
  unsigned long (*StringToKeysym)(const char*) = nullptr;
  unsigned char (*KeysymToKeycode)(Display*, unsigned long) = nullptr;
  int (*FakeKeyEvent)(Display*, unsigned, int, unsigned long) = nullptr;
  int (*FakeMotionEvent)(Display*, int, int, int, unsigned long) = nullptr;
  int (*FakeButtonEvent)(Display*, unsigned, int, unsigned long) = nullptr;
  Atom (*InternAtom)(Display*, const char*, int) = nullptr;
  int (*QueryTree)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
  int (*SendEvent)(Display*, Window, int, long, XEvent*) = nullptr;
  int (*Free)(void*) = nullptr;
  Window (*RootWindowOf)(Display*, int) = nullptr;
  int (*GetGeometry)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*) = nullptr;
  int (*ResizeWindow)(Display*, Window, unsigned, unsigned) = nullptr;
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
    Bind(x11, InternAtom, "XInternAtom");
    Bind(x11, QueryTree, "XQueryTree");
    Bind(x11, SendEvent, "XSendEvent");
    Bind(x11, Free, "XFree");
    Bind(x11, RootWindowOf, "XRootWindow");
    Bind(x11, GetGeometry, "XGetGeometry");
    Bind(x11, ResizeWindow, "XResizeWindow");
    if (!ResizeWindow || !OpenDisplay || !CloseDisplay || !Sync || !StringToKeysym || !KeysymToKeycode ||
        !FakeKeyEvent || !FakeMotionEvent || !FakeButtonEvent || !InternAtom || !QueryTree || !SendEvent || !Free ||
        !RootWindowOf || !GetGeometry)
      return why = "the X libraries lack XTest", false;
    display = OpenDisplay(name.c_str());
    if (display == nullptr) return why = "cannot open " + name, false;
    return true;
  }

  template <typename F>
  static void Bind(void* library, F& function, const char* symbol) {
    function = reinterpret_cast<F>(dlsym(library, symbol));
  }

  void Key(const char* keysym, bool down, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    const unsigned char code = KeysymToKeycode(display, StringToKeysym(keysym));
    ASSERT_NE(code, 0) << keysym;
    FakeKeyEvent(display, code, down, 0);
    Sync(display, 0);
  }

  // Moves the pointer to a pixel of the window, centred on the screen.
  void MoveTo(int x, int y, int scale = 1) {
    const int left = (kRootWidth - pc::kScreenWidth * scale) / 2;
    const int top = (kRootHeight - pc::kScreenHeight * scale) / 2;
    FakeMotionEvent(display, -1, left + x, top + y, 0);
    Sync(display, 0);
  }

  void Button(unsigned button, bool down) {
    FakeButtonEvent(display, button, down, 0);
    Sync(display, 0);
  }

  // The scale of the machine's window: the top-level window of 640 x 480
  // times a whole number (0 when there is none).
  int WindowScale() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!QueryTree(display, RootWindowOf(display, 0), &root, &parent, &children, &count)) return 0;
    int scale = 0;
    for (unsigned i = 0; i < count; ++i) {
      Window under = 0;
      int left = 0, top = 0;
      unsigned width = 0, height = 0, border = 0, depth = 0;
      if (!GetGeometry(display, children[i], &under, &left, &top, &width, &height, &border, &depth)) continue;
      if (width % pc::kScreenWidth == 0 && height % pc::kScreenHeight == 0 &&
          width / pc::kScreenWidth == height / pc::kScreenHeight)
        scale = std::max(scale, static_cast<int>(width / pc::kScreenWidth));
    }
    if (children != nullptr) Free(children);
    return scale;
  }

  struct Placed {
    Window window = 0;
    int left = 0, top = 0;
    unsigned width = 0, height = 0;
  };

  // The largest top-level window and where it is (the machine's; the
  // server is the test's own).
  Placed TopWindow() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Placed found;
    if (!QueryTree(display, RootWindowOf(display, 0), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
      Window under = 0;
      Placed here;
      unsigned border = 0, depth = 0;
      if (!GetGeometry(display, children[i], &under, &here.left, &here.top, &here.width, &here.height, &border, &depth))
        continue;
      here.window = children[i];
      if (here.width * here.height > found.width * found.height) found = here;
    }
    if (children != nullptr) Free(children);
    return found;
  }

  // What a window manager sends when the user closes a window: the delete
  // request, to every top-level window (the server is the test's own).
  int CloseAllWindows() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!QueryTree(display, RootWindowOf(display, 0), &root, &parent, &children, &count)) return 0;
    const Atom protocols = InternAtom(display, "WM_PROTOCOLS", 0);
    const Atom deleteWindow = InternAtom(display, "WM_DELETE_WINDOW", 0);
    for (unsigned i = 0; i < count; ++i) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = children[i];
      event.xclient.message_type = protocols;
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(deleteWindow);
      event.xclient.data.l[1] = CurrentTime;
      SendEvent(display, children[i], 0, NoEventMask, &event);
    }
    if (children != nullptr) Free(children);
    Sync(display, 0);
    return static_cast<int>(count);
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
    if (!server.Start(skipReason, kRootWidth, kRootHeight)) return;
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL drops a click that comes within moments of the window gaining the
    // focus (and so its release), as the click that focused it. The window
    // takes the focus as it opens; on a busy machine the front end's thread
    // may take that in only when the test's first click is on its way.
    setenv("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1", 1);
    // The test's window talks to no session bus, the user's or a launched
    // one: libdbus (opened by SDL) gives up at once on a dead address.
    setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 1);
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
    // The pointer starts over the window.
    x.MoveTo(320, 240);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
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

  static std::vector<uint32_t> Capture(const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(sdlfe::CaptureFrame(pixels));
    EXPECT_EQ(pixels.size(), size_t(pc::kScreenWidth * pc::kScreenHeight));
    return pixels;
  }

  // Calls a function of the mouse driver with no other arguments.
  static void MouseDriver(uint16_t function) {
    mouse::Registers regs{};
    regs.ax = function;
    mouse::Interrupt(regs);
  }

  // Pixels of a capture that are not the framebuffer's colour shown over the
  // background colour.
  static int PixelsUnlikeTheFramebuffer(const std::vector<uint32_t>& pixels, int background) {
    const pc::Machine& m = pc::Get();
    int wrong = 0;
    for (int y = 0; y < pc::kScreenHeight && !pixels.empty(); ++y)
      for (int px = 0; px < pc::kScreenWidth; ++px)
        wrong += (pixels[y * pc::kScreenWidth + px] & 0xFFFFFF) != pc::ShownColour(m.framebuffer[y][px], background);
    return wrong;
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
    for (int px = 0; px < pc::kScreenWidth; ++px) m.framebuffer[y][px] = uint8_t((px / 3 + y * 7) % 16);
  pc::Touch();
  const std::vector<uint32_t> pixels = Capture();
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(PixelsUnlikeTheFramebuffer(pixels, 3), 0);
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
      yellow += pixels[(40 + 16 + line) * pc::kScreenWidth + 16 + bit] == sdlfe::PaletteColour(14);
  EXPECT_GT(yellow, 10);
}

TEST_F(WindowDisplayTest, RealKeyPressesReachTheProgramAsBiosKeyWords) {
  struct Case {
    std::vector<const char*> modifiers;
    const char* key;
    uint16_t word;
  };
  const Case cases[] = {
      {{}, "a", 0x1E61},           {{"Shift_L"}, "a", 0x1E41},   {{}, "Return", 0x1C0D},
      {{}, "Escape", 0x011B},      {{}, "F1", 0x3B00},           {{}, "Left", 0x4B00},
      {{}, "Delete", 0x5300},      {{"Alt_L"}, "c", 0x2E00},     {{"Control_L"}, "a", 0x1E01},
      {{"Shift_L"}, "F1", 0x5400}, {{"Shift_L"}, "Tab", 0x0F00}, {{"Shift_L"}, "1", 0x0221},
      {{}, "KP_Home", 0x4700},     {{}, "space", 0x3920},        {{"Control_L"}, "F10", 0x6700},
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

// Sets the X server's keyboard layout; false when setxkbmap (package
// x11-xkb-utils) cannot.
bool SetLayout(const std::string& display, const char* layout) {
  const char* argv[] = {"setxkbmap", "-display", display.c_str(), layout, nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, "setxkbmap", &quiet, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&quiet);
  int status = -1;
  return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the keys at the places of a standard keyboard type in the X server's
// layout: the characters of the key words, in code page 437.
std::string TypeAtPlaces(XTest& x, const std::vector<std::vector<unsigned>>& chords) {
  std::string typed;
  for (const std::vector<unsigned>& chord : chords) {
    for (const unsigned code : chord) x.FakeKeyEvent(x.display, code, 1, 0);
    for (auto code = chord.rbegin(); code != chord.rend(); ++code) x.FakeKeyEvent(x.display, *code, 0, 0);
    x.Sync(x.display, 0);
    if (!WaitFor(KeyInRing)) return typed + "<nothing>";
    typed += char(kbd::ReadKeyWord() & 0xFF);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (KeyInRing()) return typed + "<more>";
  }
  return typed;
}

TEST_F(WindowDisplayTest, KeysTypeTheCharactersOfTheUsersLayout) {
  // The X keycodes of the keys' places (evdev): the letters by their US
  // labels, the left Shift and the right Alt (AltGr on these layouts).
  constexpr unsigned kShift = 50, kAltGr = 108, k2 = 11, k7 = 16, k8 = 17, k9 = 18, kQ = 24, kY = 29, kA = 38, kZ = 52,
                     kB = 56, kE = 26;
  const struct {
    const char* layout;
    std::vector<std::vector<unsigned>> chords;
    std::string typed;
  } cases[] = {
      {"de",
       {{kShift, kA}, {kB}, {kShift, k7}, {k7}, {kShift, k8}, {k8}, {kShift, k9}, {kY}, {kAltGr, kQ}, {kZ}},
       "Ab/7(8)z@y"},
      // The top row's digits need Shift; unshifted it types accented letters.
      {"fr",
       {{kShift, k2}, {k2}, {kShift, k7}, {k7}, {kA}},
       "2\x82"
       "7\x8Aq"},
  };
  for (const auto& c : cases) {
    if (!SetLayout(server.display, c.layout))
      GTEST_SKIP() << "setxkbmap (package x11-xkb-utils) cannot set " << c.layout;
    // The window reads the layout as it opens.
    sdlfe::Stop();
    ASSERT_TRUE(sdlfe::Start(pc::Get()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    x.MoveTo(320, 240);
    kbd::Flush();
    EXPECT_EQ(TypeAtPlaces(x, c.chords), c.typed) << c.layout;
    // AltGr+E types the euro, which code page 437 lacks: nothing arrives.
    x.FakeKeyEvent(x.display, kAltGr, 1, 0);
    x.FakeKeyEvent(x.display, kE, 1, 0);
    x.FakeKeyEvent(x.display, kE, 0, 0);
    x.FakeKeyEvent(x.display, kAltGr, 0, 0);
    x.Sync(x.display, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(KeyInRing()) << c.layout << ": AltGr+E";
    kbd::Flush();
  }
  ASSERT_TRUE(SetLayout(server.display, "us"));
  sdlfe::Stop();
  ASSERT_TRUE(sdlfe::Start(pc::Get()));
  x.MoveTo(320, 240);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Key presses and text events put in the window's queue as SDL sends them.
TEST_F(WindowDisplayTest, TextEventsFedThroughTheFrontEndArriveInCodePage437) {
  auto press = [](SDL_Scancode code, SDL_Keycode sym, uint16_t mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return SDL_PushEvent(&event) == 1;
  };
  auto text = [](const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8);
    return SDL_PushEvent(&event) == 1;
  };
  ASSERT_TRUE(press(SDL_SCANCODE_Y, 'z', KMOD_NONE) && text("z"));
  ASSERT_TRUE(press(SDL_SCANCODE_Q, 'q', KMOD_RALT) && text("@"));
  ASSERT_TRUE(press(SDL_SCANCODE_2, 0xE9, KMOD_NONE) && text("\xC3\xA9"));
  ASSERT_TRUE(press(SDL_SCANCODE_E, 'e', KMOD_RALT) && text("\xE2\x82\xAC"));  // no euro in 437
  ASSERT_TRUE(press(SDL_SCANCODE_C, 'c', KMOD_LALT) && text("c"));
  for (const uint16_t word : {0x157A, 0x1040, 0x0382, 0x2E00}) {
    ASSERT_TRUE(WaitFor(KeyInRing)) << std::hex << word;
    EXPECT_EQ(kbd::ReadKeyWord(), word);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(KeyInRing());
}

TEST_F(WindowDisplayTest, LockKeysChangeWhatLettersAndTheKeypadType) {
  struct Case {
    const char* lock;
    std::vector<const char*> modifiers;
    const char* key;
    uint16_t word;
  };
  const Case cases[] = {
      {"Caps_Lock", {}, "a", 0x1E41},
      {"Caps_Lock", {"Shift_L"}, "a", 0x1E61},
      {"Caps_Lock", {}, "1", 0x0231},
      {"Num_Lock", {}, "KP_Home", 0x4737},
      {"Num_Lock", {"Shift_L"}, "KP_Home", 0x4700},
      {"Num_Lock", {}, "KP_Delete", 0x532E},
      {nullptr, {}, "KP_Add", 0x4E2B},
      {nullptr, {}, "KP_Enter", 0x1C0D},
  };
  for (const Case& c : cases) {
    if (c.lock != nullptr) {
      x.Key(c.lock, true);
      x.Key(c.lock, false);
    }
    for (const char* modifier : c.modifiers) x.Key(modifier, true);
    x.Key(c.key, true);
    x.Key(c.key, false);
    for (const char* modifier : c.modifiers) x.Key(modifier, false);
    if (c.lock != nullptr) {
      x.Key(c.lock, true);
      x.Key(c.lock, false);
    }
    ASSERT_TRUE(WaitFor(KeyInRing)) << c.key;
    EXPECT_EQ(kbd::ReadKeyWord(), c.word) << c.lock << " " << c.key;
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
  MouseDriver(0);  // reset
  MouseDriver(1);  // show

  pc::Machine& m = pc::Get();
  x.MoveTo(100, 50);
  ASSERT_TRUE(WaitFor([&] { return m.mouseX == 100 && m.mouseY == 50; })) << m.mouseX << "," << m.mouseY;
  x.Button(1, true);
  x.Button(1, false);
  ASSERT_TRUE(WaitFor([&] { return m.releases[0].count == 1; }))
      << m.presses[0].count << " presses, " << m.releases[0].count << " releases";
  mouse::Registers regs{};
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
  EXPECT_EQ(m.framebuffer[50][100], 0);                                      // the framebuffer never holds it
  EXPECT_EQ(m.framebuffer[55][102], 0);

  MouseDriver(2);  // hide
  const std::vector<uint32_t> hidden = Capture();
  ASSERT_FALSE(hidden.empty());
  EXPECT_EQ(hidden[55 * pc::kScreenWidth + 102], sdlfe::PaletteColour(3));
}

TEST_F(WindowDisplayTest, TextModePointerCountsEightUnitsACell) {
  con::TextModeOn();
  mouse::Registers regs{};
  regs.ax = 0;
  mouse::Interrupt(regs);
  // Column 10, row 5 of the cells, which start 40 pixels down the window.
  x.MoveTo(10 * 8 + 3, 40 + 5 * 16 + 2);
  ASSERT_TRUE(WaitFor([] {
    mouse::Registers state{};
    state.ax = 3;
    mouse::Interrupt(state);
    return state.cx == 80 && state.dx == 40;
  }));
}

TEST_F(WindowDisplayTest, ScaledWindowShowsTheFramebufferAndScalesThePointerBack) {
  sdlfe::Stop();
  setenv("ORVANTA_SCALE", "2", 1);
  const bool started = sdlfe::Start(pc::Get());
  unsetenv("ORVANTA_SCALE");
  ASSERT_TRUE(started);
  ASSERT_EQ(gfx::OpenGraphics(), 0);
  gfx::SetBkColour(1);
  pc::Machine& m = pc::Get();
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int px = 0; px < pc::kScreenWidth; ++px) m.framebuffer[y][px] = uint8_t((px ^ y) & 15);
  pc::Touch();
  const std::vector<uint32_t> pixels = Capture();
  EXPECT_EQ(PixelsUnlikeTheFramebuffer(pixels, 1), 0);

  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the new window is mapped
  x.MoveTo(300, 200, 2);
  EXPECT_TRUE(WaitFor([&] { return m.mouseX == 150 && m.mouseY == 100; })) << m.mouseX << "," << m.mouseY;

  sdlfe::Stop();
  ASSERT_TRUE(sdlfe::Start(pc::Get()));
  x.MoveTo(320, 240);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// ORVANTA_SCALE that is no whole number from 1 up, or too large for the
// screen (1600 x 1200 holds a window scaled by 2), says so in one line and
// uses the nearest scale that can be used.
TEST_F(WindowDisplayTest, ScaleSettingsThatCannotBeUsedAreNamedAndReplaced) {
  const struct {
    const char* setting;
    int scale;
    const char* note;
  } cases[] = {
      {"2", 2, ""},
      {"0", 1, "Orvanta: ORVANTA_SCALE \"0\" is not a whole number from 1 up; using 1\n"},
      {"abc", 1, "Orvanta: ORVANTA_SCALE \"abc\" is not a whole number from 1 up; using 1\n"},
      {"2.5", 2, "Orvanta: ORVANTA_SCALE \"2.5\" is not a whole number from 1 up; using 2\n"},
      {"5", 2, "Orvanta: ORVANTA_SCALE 5 is too large for the screen (1600 x 1200); using 2\n"},
      {"100", 2, "Orvanta: ORVANTA_SCALE 100 is too large for the screen (1600 x 1200); using 2\n"},
  };
  for (const auto& c : cases) {
    sdlfe::Stop();
    ASSERT_TRUE(WaitFor([&] { return x.WindowScale() == 0; })) << "the last window is gone";
    setenv("ORVANTA_SCALE", c.setting, 1);
    ::testing::internal::CaptureStderr();
    const bool started = sdlfe::Start(pc::Get());
    const std::string note = ::testing::internal::GetCapturedStderr();
    unsetenv("ORVANTA_SCALE");
    ASSERT_TRUE(started) << c.setting;
    EXPECT_TRUE(WaitFor([&] { return x.WindowScale() == c.scale; })) << c.setting << ": scale " << x.WindowScale();
    EXPECT_EQ(note, c.note) << c.setting;
  }
  sdlfe::Stop();
  ASSERT_TRUE(sdlfe::Start(pc::Get()));
  x.MoveTo(320, 240);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Without ORVANTA_SCALE the window takes the largest whole scale that fits
// about three quarters of the screen, on a server of each size.
TEST_F(WindowDisplayTest, WithoutAScaleSettingTheWindowFitsThreeQuartersOfTheScreen) {
  const struct {
    int width, height, scale;
  } cases[] = {{1024, 768, 1}, {1600, 1200, 1}, {2560, 1600, 2}, {3840, 2160, 3}};
  sdlfe::Stop();
  for (const auto& c : cases) {
    Xvfb screen;
    std::string why;
    ASSERT_TRUE(screen.Start(why, c.width, c.height)) << why;
    XTest there;
    ASSERT_TRUE(there.Load(screen.display, why)) << why;
    setenv("DISPLAY", screen.display.c_str(), 1);
    ASSERT_TRUE(sdlfe::Start(pc::Get())) << c.width;
    EXPECT_TRUE(WaitFor([&] { return there.WindowScale() == c.scale; }))
        << c.width << " x " << c.height << ": scale " << there.WindowScale();
    sdlfe::Stop();
    there.CloseDisplay(there.display);
  }
  setenv("DISPLAY", server.display.c_str(), 1);
  ASSERT_TRUE(sdlfe::Start(pc::Get()));
  x.MoveTo(320, 240);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The user makes the window wider than 4:3: the picture keeps its
// proportion, centred between black bands, and clicks map back to the
// machine's screen; Alt+Enter toggles full screen without reaching the
// program.
TEST_F(WindowDisplayTest, AResizedWindowKeepsThePictureAndItsClicks) {
  ASSERT_EQ(gfx::OpenGraphics(), 0);
  gfx::SetBkColour(1);
  pc::Machine& m = pc::Get();
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int px = 0; px < pc::kScreenWidth; ++px) m.framebuffer[y][px] = uint8_t((px / 7 + y / 5) & 15);
  pc::Touch();
  mouse::Registers regs{};
  regs.ax = 0;
  mouse::Interrupt(regs);

  XTest::Placed placed = x.TopWindow();
  ASSERT_NE(placed.window, 0u);
  // 1000 x 600: the picture is 800 x 600, from x 100.
  x.ResizeWindow(x.display, placed.window, 1000, 600);
  x.Sync(x.display, 0);
  ASSERT_TRUE(WaitFor([] { return sdlfe::Stats().width == 1000 && sdlfe::Stats().height == 600; }))
      << sdlfe::Stats().width << " x " << sdlfe::Stats().height;
  placed = x.TopWindow();
  const std::vector<uint32_t> pixels = Capture();
  EXPECT_EQ(PixelsUnlikeTheFramebuffer(pixels, 1), 0);

  const struct {
    int windowX, windowY, x, y;
  } points[] = {{100 + 400, 300, 320, 240}, {100, 0, 0, 0},    {899, 599, 639, 479},
                {20, 300, 0, 240},          {990, 10, 639, 8}, {100 + 125, 150, 100, 120}};
  for (const auto& p : points) {
    x.FakeMotionEvent(x.display, -1, placed.left + p.windowX, placed.top + p.windowY, 0);
    x.Sync(x.display, 0);
    EXPECT_TRUE(WaitFor([&] { return m.mouseX == p.x && m.mouseY == p.y; }))
        << p.windowX << "," << p.windowY << ": " << m.mouseX << "," << m.mouseY;
  }
  // A click in the resized window: the press where the pointer is.
  regs = {};
  regs.ax = 5;
  mouse::Interrupt(regs);
  x.Button(1, true);
  x.Button(1, false);
  ASSERT_TRUE(WaitFor([&] { return m.releases[0].count == 1; }));
  regs = {};
  regs.ax = 5;
  mouse::Interrupt(regs);
  EXPECT_EQ(regs.bx, 1);
  EXPECT_EQ(regs.cx, 100);
  EXPECT_EQ(regs.dx, 120);

  for (const bool fullScreen : {true, false}) {
    x.Key("Alt_L", true);
    x.Key("Return", true);
    x.Key("Return", false);
    x.Key("Alt_L", false);
    EXPECT_TRUE(WaitFor([&] { return sdlfe::Stats().fullScreen == fullScreen; })) << fullScreen;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(KeyInRing()) << "Alt+Enter reached the program";
    kbd::Flush();
  }

  sdlfe::Stop();
  ASSERT_TRUE(sdlfe::Start(pc::Get()));
  x.MoveTo(320, 240);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The cursor and the blinking characters blink by drawing only their cells
// again; the window then shows exactly the whole picture of the phase it is
// in: as opened, resized to a scale that is no whole number, full screen.
TEST_F(WindowDisplayTest, BlinksDrawOnlyTheirCellsAndLeaveTheWholePicture) {
  con::TextModeOn();
  con::TextAttr(0x1E);
  con::ClrScr();
  con::GotoXY(3, 2);
  con::PutS("Orvanta \xB3\xDB");
  con::TextAttr(0x80 | 0x4F);
  con::GotoXY(30, 12);
  con::PutS("blinking");
  con::SetCursorShape(con::CursorShape::Normal);
  con::GotoXY(10, 20);
  // The text pointer, which swaps the colours of its cell, on a blinking one.
  MouseDriver(0);
  MouseDriver(1);
  x.MoveTo(32 * 8 + 3, 40 + 11 * 16 + 4);
  pc::Machine& m = pc::Get();
  ASSERT_TRUE(WaitFor([&] { return m.mouseX == 32 * 8 + 3 && m.mouseY == 11 * 16 + 4; }))
      << m.mouseX << "," << m.mouseY;

  auto check = [&](const char* how) {
    Capture();  // the whole picture of the window as it is now
    const sdlfe::FrameStats before = sdlfe::Stats();
    // The cursor changes every 267 ms, the blinking text every 533 ms.
    EXPECT_TRUE(WaitFor([&] { return sdlfe::Stats().partFrames >= before.partFrames + 4; })) << how;
    sdlfe::BlinkPhase phase{};
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(sdlfe::CaptureFrame(pixels, &phase)) << how;
    const sdlfe::FrameStats after = sdlfe::Stats();
    EXPECT_EQ(after.presentedFrames - after.partFrames, before.presentedFrames - before.partFrames)
        << how << ": a whole picture was drawn while only the blink changed";
    std::vector<uint32_t> whole(pixels.size());
    sdlfe::ComposeScreen(pc::Get(), fonts::Glyph8x16, phase, whole.data());
    int wrong = 0;
    for (size_t i = 0; i < pixels.size() && pixels.size() == whole.size(); ++i) wrong += pixels[i] != whole[i];
    EXPECT_EQ(wrong, 0) << how << ", text " << phase.textOn << ", cursor " << phase.cursorOn;
  };
  check("as opened");

  XTest::Placed placed = x.TopWindow();
  ASSERT_NE(placed.window, 0u);
  x.ResizeWindow(x.display, placed.window, 1000, 600);
  x.Sync(x.display, 0);
  ASSERT_TRUE(WaitFor([] { return sdlfe::Stats().width == 1000 && sdlfe::Stats().height == 600; }));
  check("resized to 1000 x 600");

  x.Key("Alt_L", true);
  x.Key("Return", true);
  x.Key("Return", false);
  x.Key("Alt_L", false);
  ASSERT_TRUE(WaitFor([] { return sdlfe::Stats().fullScreen && sdlfe::Stats().width == kRootWidth; }))
      << sdlfe::Stats().width;
  check("full screen");

  MouseDriver(2);  // hide
  sdlfe::Stop();
  ASSERT_TRUE(sdlfe::Start(pc::Get()));
  x.MoveTo(320, 240);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

TEST_F(WindowDisplayTest, SpeakerPlaysTheToneAsASquareWave) {
  // SDL's disk driver writes what the device would play into a file.
  const fixture::TempFolder folder("orvanta-window-sound");
  const std::string samplesPath = folder / "speaker.raw";
  sdlfe::Stop();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", samplesPath.c_str(), 1);
  const bool started = sdlfe::Start(pc::Get());
  if (started) {
    // After a second of silence the speaker rests; the tone wakes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    snd::Sound(1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    snd::NoSound();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sdlfe::Stop();
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_TRUE(sdlfe::Start(pc::Get()));
  ASSERT_TRUE(started);

  std::ifstream file(samplesPath, std::ios::binary);
  std::vector<int16_t> samples;
  for (char bytes[2]; file.read(bytes, 2);) samples.push_back(int16_t(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8));
  ASSERT_GT(samples.size(), 8000u);
  // The loudest stretch: whole half-periods of 22 or 23 samples at 44.1 kHz.
  size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  ASSERT_LT(first, samples.size());
  int rises = 0;
  size_t last = first;
  for (size_t i = first + 1; i < samples.size(); ++i) {
    if (samples[i] != 0) last = i;
    rises += samples[i - 1] < 0 && samples[i] > 0;
  }
  const double tone_s = double(last - first + 1) / 44100.0;
  EXPECT_NEAR(rises / tone_s, 1000.0, 30.0);
  EXPECT_GT(tone_s, 0.2);  // about the 400 ms it sounded
  EXPECT_LT(tone_s, 1.0);
  EXPECT_EQ(samples.back(), 0);  // silence after NoSound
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

// Closing the window ends the run with status 0, ends the child programs it
// started, and removes the machine. The run is this test program again,
// started with ORVANTA_WINDOW_CLOSE_RUN naming a folder for its notes.
constexpr const char* kCloseRunVariable = "ORVANTA_WINDOW_CLOSE_RUN";

bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool ProcessGone(pid_t pid) {
  if (kill(pid, 0) != 0) return errno == ESRCH;
  // A child whose parent ended may wait as a zombie for a reaper.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

TEST(WindowCloseRun, ProgramWaitingForAKey) {
  const char* notes = std::getenv(kCloseRunVariable);
  if (notes == nullptr) GTEST_SKIP() << "runs only as the program of WindowCloseTest";
  pc::Start("close_run");
  ASSERT_TRUE(sdlfe::Running());
  // A child that starts one of its own, as vobk starts query.
  const std::string shell = dos::FindHostCommand("sh");
  const pid_t child = dos::StartProcess(
      shell, {"sh", "-c",
              "sleep 60 & echo $! > \"$0\"/grandchild.new && mv \"$0\"/grandchild.new \"$0\"/grandchild; wait", notes});
  ASSERT_GT(child, 0);
  ASSERT_TRUE(WaitFor([&] { return FileExists(std::string(notes) + "/grandchild"); }));
  std::ofstream(std::string(notes) + "/child") << child << "\n";
  std::ofstream(std::string(notes) + "/segment") << std::getenv(pc::kMachineVariable) << "\n";
  std::ofstream(std::string(notes) + "/ready") << "ready\n";
  kbd::ReadKey();
  ADD_FAILURE() << "a key ended the wait, not the window's closing";
  std::_Exit(3);
}

pid_t ProcessGroupOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  char state = 0;
  pid_t parent = 0, group = -1;
  fields >> state >> parent >> group;
  return group;
}

// The run's children (and theirs) are in a process group of their own, the
// run in the one it was started in; closing the window ends that group.
TEST(WindowCloseTest, ClosingTheWindowEndsTheRunItsChildrenAndItsMachine) {
  Xvfb server;
  std::string why;
  if (!server.Start(why, kRootWidth, kRootHeight)) GTEST_SKIP() << why;
  XTest x;
  if (!x.Load(server.display, why)) {
    server.Stop();
    GTEST_SKIP() << why;
  }
  const fixture::TempFolder folder("orvanta-window-close");
  const std::string notes = folder.Path();

  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (name == "DISPLAY" || name == "ORVANTA_FRONTEND" || name == pc::kMachineVariable || name == kCloseRunVariable ||
        name == "SDL_AUDIODRIVER" || name == "ORVANTA_SCRIPT" || name == "DBUS_SESSION_BUS_ADDRESS")
      continue;
    environment.push_back(text);
  }
  environment.push_back("DISPLAY=" + server.display);
  environment.push_back("ORVANTA_FRONTEND=window");
  environment.push_back("SDL_AUDIODRIVER=dummy");
  environment.push_back(std::string(kCloseRunVariable) + "=" + notes);
  environment.push_back(std::string("DBUS_SESSION_BUS_ADDRESS=") + kNoSessionBus);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=WindowCloseRun.ProgramWaitingForAKey";
  char self[] = "/proc/self/exe";
  char* argv[] = {self, filter.data(), nullptr};
  posix_spawn_file_actions_t quiet;  // the run's own test report is not ours
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t run = -1;
  const int spawned = posix_spawn(&run, "/proc/self/exe", &quiet, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  ASSERT_EQ(spawned, 0);

  const bool ready = WaitFor([&] { return FileExists(notes + "/ready"); });
  pid_t child = -1, grandchild = -1;
  std::ifstream(notes + "/child") >> child;
  std::ifstream(notes + "/grandchild") >> grandchild;
  if (ready) {
    EXPECT_EQ(ProcessGroupOf(run), getpgrp()) << "the run left the group it was started in";
    EXPECT_EQ(ProcessGroupOf(child), child) << "the first child leads the children's group";
    EXPECT_EQ(ProcessGroupOf(grandchild), child);
  }
  int status = -1;
  if (ready) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the window is mapped
    EXPECT_GE(x.CloseAllWindows(), 1);
    const bool ended = WaitFor([&] { return waitpid(run, &status, WNOHANG) == run; });
    EXPECT_TRUE(ended);
    if (!ended) {
      kill(run, SIGKILL);
      waitpid(run, &status, 0);
    }
  } else {
    kill(run, SIGKILL);
    waitpid(run, &status, 0);
  }
  x.CloseDisplay(x.display);
  server.Stop();
  ASSERT_TRUE(ready) << "the run did not start its window";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

  ASSERT_GT(child, 0);
  ASSERT_GT(grandchild, 0);
  for (const pid_t pid : {child, grandchild}) {
    EXPECT_TRUE(WaitFor([&] { return ProcessGone(pid); })) << pid;
    if (!ProcessGone(pid)) kill(pid, SIGKILL);
  }

  std::string segment;
  std::ifstream(notes + "/segment") >> segment;
  ASSERT_FALSE(segment.empty());
  const int fd = shm_open(segment.c_str(), O_RDONLY, 0);
  EXPECT_LT(fd, 0) << "the machine " << segment << " is still there";
  if (fd >= 0) {
    close(fd);
    shm_unlink(segment.c_str());
  }
}

}  // namespace
