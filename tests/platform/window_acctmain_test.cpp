// acctmain in its window on a real X server (Xvfb), driven as a user drives
// it: real key presses and mouse clicks (XTest) from the first start in an
// empty drive through a company's creation to a posted voucher. At each
// screen the window's picture (read back from the X server) is the one the
// machine's framebuffer or text cells make; the books end on disk.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fonts.h"
#include "platform/machine.h"
#include "platform/sdl/screen_composer.h"
#include "tests/platform/xvfb_server.h"
#include "tests/support/caller.h"

#include <X11/Xlib.h>
#undef None
#undef Bool
#undef Status
#undef CursorShape

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A user at the X server: keys and pointer through XTest, and what the
// screen shows through XGetImage. Loaded at run time, as the window tests do.
class XUser {
 public:
  ~XUser() {
    if (display_ != nullptr) closeDisplay_(display_);
  }

  bool Open(const std::string& name, std::string& why) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (x11 == nullptr || xtst == nullptr) return why = "needs libx11-6 and libxtst6", false;
    bool found = true;
    auto bind = [&](void* library, auto& function, const char* symbol) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, symbol));
      found = found && function != nullptr;
    };
    bind(x11, openDisplay_, "XOpenDisplay");
    bind(x11, closeDisplay_, "XCloseDisplay");
    bind(x11, sync_, "XSync");
    bind(x11, stringToKeysym_, "XStringToKeysym");
    bind(x11, keysymToKeycode_, "XKeysymToKeycode");
    bind(x11, queryTree_, "XQueryTree");
    bind(x11, rootWindow_, "XRootWindow");
    bind(x11, getGeometry_, "XGetGeometry");
    bind(x11, getImage_, "XGetImage");
    bind(x11, free_, "XFree");
    bind(xtst, fakeKey_, "XTestFakeKeyEvent");
    bind(xtst, fakeMotion_, "XTestFakeMotionEvent");
    bind(xtst, fakeButton_, "XTestFakeButtonEvent");
    if (!found) return why = "the X libraries lack XTest", false;
    display_ = openDisplay_(name.c_str());
    if (display_ == nullptr) return why = "cannot open " + name, false;
    return true;
  }

  // The machine's window: the top-level window of 640 x 480, and where it is.
  bool FindWindow() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    window_ = 0;
    if (!queryTree_(display_, rootWindow_(display_, 0), &root, &parent, &children, &count)) return false;
    for (unsigned i = 0; i < count; ++i) {
      Window under = 0;
      int left = 0, top = 0;
      unsigned width = 0, height = 0, border = 0, depth = 0;
      if (getGeometry_(display_, children[i], &under, &left, &top, &width, &height, &border, &depth) &&
          width == pc::kScreenWidth && height == pc::kScreenHeight) {
        window_ = children[i];
        left_ = left + int(border);
        top_ = top + int(border);
      }
    }
    if (children != nullptr) free_(children);
    return window_ != 0;
  }

  void Key(const char* keysym, bool down, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    const unsigned code = keysymToKeycode_(display_, stringToKeysym_(keysym));
    ASSERT_NE(code, 0u) << keysym;
    fakeKey_(display_, code, down, 0);
    sync_(display_, 0);
  }

  // The pointer to a pixel of the window.
  void MoveTo(int x, int y) {
    fakeMotion_(display_, -1, left_ + x, top_ + y, 0);
    sync_(display_, 0);
  }

  // A click held `held_ms` (a quick user's click is shorter than the
  // program's poll).
  void Click(int x, int y, int held_ms = 50) {
    MoveTo(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    fakeButton_(display_, 1, 1, 0);
    sync_(display_, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(held_ms));
    fakeButton_(display_, 1, 0, 0);
    sync_(display_, 0);
  }

  // The window's picture as 0xRRGGBB values; empty when it cannot be read.
  std::vector<uint32_t> Picture() {
    std::vector<uint32_t> pixels;
    XImage* image = getImage_(display_, window_, 0, 0, pc::kScreenWidth, pc::kScreenHeight, ~0ul, ZPixmap);
    if (image == nullptr) return pixels;
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
      pixels.resize(size_t(pc::kScreenWidth) * pc::kScreenHeight);
      for (int y = 0; y < pc::kScreenHeight; ++y) {
        const char* row = image->data + size_t(y) * size_t(image->bytes_per_line);
        for (int x = 0; x < pc::kScreenWidth; ++x) {
          uint32_t value;
          std::memcpy(&value, row + 4 * x, 4);
          pixels[size_t(y) * pc::kScreenWidth + x] = value & 0xFFFFFF;
        }
      }
    }
    image->f.destroy_image(image);
    return pixels;
  }

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
  int left_ = 0, top_ = 0;
  Display* (*openDisplay_)(const char*) = nullptr;
  int (*closeDisplay_)(Display*) = nullptr;
  int (*sync_)(Display*, int) = nullptr;
  KeySym (*stringToKeysym_)(const char*) = nullptr;
  KeyCode (*keysymToKeycode_)(Display*, KeySym) = nullptr;
  int (*queryTree_)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
  Window (*rootWindow_)(Display*, int) = nullptr;
  int (*getGeometry_)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*) = nullptr;
  XImage* (*getImage_)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
  int (*free_)(void*) = nullptr;
  int (*fakeKey_)(Display*, unsigned, int, unsigned long) = nullptr;
  int (*fakeMotion_)(Display*, int, int, int, unsigned long) = nullptr;
  int (*fakeButton_)(Display*, unsigned, int, unsigned long) = nullptr;
};

template <typename Condition>
bool WaitFor(Condition condition, int seconds = 30) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// acctmain started in the window, in an installed drive of its own, and
// its machine read from outside through the shared memory it creates.
class AcctmainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(std::string(ORVANTA_PROGRAM_DIR) + "/acctmain")) GTEST_SKIP() << "acctmain is not built";
    std::string why;
    if (!server.Start(why)) GTEST_SKIP() << why;
    if (!user.Open(server.display, why)) GTEST_SKIP() << why;
    char pattern[] = "/tmp/orvanta-window-acctmain-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    drive = pattern;
    fs::create_directories(drive + "/ORVANTA");
    for (const char* file : {"acctmain", "vobk.dat", "fima.dat", "query.dat", "rpto.dat", "logo"}) {
      const std::string built = std::string(ORVANTA_PROGRAM_DIR) + "/" + file;
      if (fs::exists(built)) fs::create_symlink(built, drive + "/ORVANTA/" + file);
    }
    ASSERT_NO_FATAL_FAILURE(StartAcctmain());
  }

  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (machine != nullptr) munmap(const_cast<pc::Machine*>(machine), sizeof(pc::Machine));
    // Kept after a failure only when asked, for a look at its trace.
    if (!drive.empty() && !(HasFailure() && std::getenv("ORVANTA_KEEP_RUNS"))) fs::remove_all(drive);
    else if (!drive.empty()) std::fprintf(stderr, "the drive of the failed run stays in %s\n", drive.c_str());
  }

  void StartAcctmain(const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    // In a sanitizer build the leak check passes by libdbus's buffer (SDL
    // opens it; it is no allocation of ours), as in the window tests.
    std::ofstream(drive + "/leaks.supp") << "leak:libdbus-1.so\n";
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    std::vector<std::string> environment = {std::string("LSAN_OPTIONS=") + (leakOptions ? leakOptions : "") +
                                            (leakOptions && *leakOptions ? ":" : "") + "suppressions=" + drive +
                                            "/leaks.supp"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      const std::string name = text.substr(0, text.find('='));
      if (name.rfind("ORVANTA_", 0) == 0 || name.rfind("SDL_", 0) == 0 || name == "DISPLAY" ||
          name == "WAYLAND_DISPLAY" || name == "DBUS_SESSION_BUS_ADDRESS" || name == "LSAN_OPTIONS")
        continue;
      environment.push_back(text);
    }
    for (const std::string& entry :
         {"DISPLAY=" + server.display, std::string("ORVANTA_FRONTEND=window"), "ORVANTA_DRIVE_C=" + drive,
          "ORVANTA_TRACE=" + drive + "/trace", "ORVANTA_PRINTER=" + drive + "/printer",
          std::string("SDL_AUDIODRIVER=dummy"), std::string("SDL_MOUSE_FOCUS_CLICKTHROUGH=1"),
          std::string("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/orvanta-test-bus")})
      environment.push_back(entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, (drive + "/ORVANTA").c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (drive + "/output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (drive + "/errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char program[] = "./acctmain";
    char* argv[] = {program, nullptr};
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(failed, 0) << std::strerror(failed);
    // The machine acctmain creates is named after its process.
    const std::string prefix = "orvanta-" + std::to_string(pid) + "-";
    std::string segment;
    ASSERT_TRUE(WaitFor([&] {
      DIR* folder = opendir("/dev/shm");
      if (folder == nullptr) return false;
      while (dirent* entry = readdir(folder))
        if (std::string(entry->d_name).rfind(prefix, 0) == 0) segment = std::string("/") + entry->d_name;
      closedir(folder);
      return !segment.empty();
    })) << "acctmain made no machine";
    ASSERT_TRUE(WaitFor([&] {
      const int fd = shm_open(segment.c_str(), O_RDONLY, 0);
      if (fd < 0) return false;
      struct stat size {};
      void* mapped = MAP_FAILED;
      if (fstat(fd, &size) == 0 && size.st_size >= off_t(sizeof(pc::Machine)))
        mapped = mmap(nullptr, sizeof(pc::Machine), PROT_READ, MAP_SHARED, fd, 0);
      close(fd);
      if (mapped == MAP_FAILED) return false;
      machine = static_cast<const pc::Machine*>(mapped);
      return true;
    }));
    ASSERT_TRUE(WaitFor([&] { return user.FindWindow(); })) << "no window appeared";
    user.MoveTo(320, 240);  // keys go to the window under the pointer
  }

  // The 25 rows of text mode as one text.
  std::string TextCells() const {
    std::string text;
    for (const auto& row : machine->text)
      for (const pc::TextCell& cell : row) text += char(cell.character ? cell.character : ' ');
    return text;
  }

  // How often a text was drawn in graphics mode, whole or in pieces (a
  // message box draws its characters one by one).
  int Drawn(const std::string& text) const {
    std::istringstream trace(ReadText(drive + "/trace"));
    std::string joined;
    for (std::string line; std::getline(trace, line);) {
      const std::size_t open = line.find(" text ") == std::string::npos ? std::string::npos : line.find('"');
      const std::size_t close = line.rfind('"');
      if (open != std::string::npos && close > open) joined += line.substr(open + 1, close - open - 1);
    }
    int count = 0;
    for (std::size_t at = joined.find(text); at != std::string::npos; at = joined.find(text, at + 1)) ++count;
    return count;
  }

  // Waits for a screen, then lets its program reach its wait for input.
  void AwaitText(const std::string& text, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    ASSERT_TRUE(WaitFor([&] { return TextCells().find(text) != std::string::npos; }))
        << "no \"" << text << "\" in text mode: " << TextCells();
    Settle();
  }
  void AwaitDrawn(const std::string& text, int times = 1, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    ASSERT_TRUE(WaitFor([&] { return Drawn(text) >= times; }))
        << "\"" << text << "\" was not drawn " << times << " times; " << ReadText(drive + "/errors");
    Settle();
  }
  static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

  bool KeyRingEmpty() const {
    __atomic_thread_fence(__ATOMIC_ACQUIRE);
    return machine->keyHead == machine->keyTail;
  }

  // One key, held with modifiers, taken by the program before the next.
  void Press(const char* keysym, bool shift = false, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    if (shift) user.Key("Shift_L", true);
    user.Key(keysym, true);
    user.Key(keysym, false);
    if (shift) user.Key("Shift_L", false);
    ASSERT_TRUE(WaitFor([&] { return KeyRingEmpty(); }, 10)) << keysym << " was not read";
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }

  void Type(const std::string& text, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    for (const char c : text) {
      std::string keysym(1, char(std::tolower(static_cast<unsigned char>(c))));
      if (c == ' ') keysym = "space";
      if (c == '-') keysym = "minus";
      ASSERT_NO_FATAL_FAILURE(Press(keysym.c_str(), std::isupper(static_cast<unsigned char>(c)) != 0));
    }
  }
  void Field(const std::string& text, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    ASSERT_NO_FATAL_FAILURE(Type(text));
    ASSERT_NO_FATAL_FAILURE(Press("Return"));
    Settle();
  }

  // The window shows what the machine holds: the picture the front end
  // composes from the framebuffer (or the text cells in the font, in either
  // blink phase), the pointer over it.
  void ExpectWindowShowsTheMachine(const char* screen, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    std::size_t wrong = 0;
    const bool same = WaitFor(
        [&] {
          const std::vector<uint32_t> shown = user.Picture();
          if (shown.empty()) return false;
          const auto held = std::make_unique<pc::Machine>();
          std::memcpy(static_cast<void*>(held.get()), machine, sizeof(pc::Machine));
          std::vector<uint32_t> want(shown.size());
          wrong = shown.size();
          for (const sdlfe::BlinkPhase phase : {sdlfe::BlinkPhase{true, true}, sdlfe::BlinkPhase{true, false},
                                                sdlfe::BlinkPhase{false, true}, sdlfe::BlinkPhase{false, false}}) {
            sdlfe::ComposeScreen(*held, fonts::Glyph8x16, phase, want.data());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != (want[i] & 0xFFFFFF);
            wrong = std::min(wrong, differing);
            if (differing == 0) return true;
          }
          return false;
        },
        10);
    EXPECT_TRUE(same) << screen << ": " << wrong << " pixels of the window differ from the machine's screen";
  }

  // The first start in an empty drive, a company made and opened: the main
  // menu, where the company's key panel is.
  void ToTheMainMenu(const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    // The first start, in text mode: make the data folder, no readme.
    ASSERT_NO_FATAL_FAILURE(AwaitText("Proceed Anyway(Y/N)"));
    ExpectWindowShowsTheMachine("the data folder prompt");
    ASSERT_NO_FATAL_FAILURE(Press("y"));
    ASSERT_NO_FATAL_FAILURE(AwaitText("See Readme On First Run"));
    ASSERT_NO_FATAL_FAILURE(Press("n"));

    // The banner passes by itself; the company menu, "Create Company" clicked.
    ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Company Menu"));
    ExpectWindowShowsTheMachine("the company menu");
    user.Click(300, 161);
    ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Company Creation Screen"));
    // The date field puts in its dashes itself; a dash typed there is refused
    // with a beep, and a beep drops the keys typed meanwhile.
    for (const char* field : {"Sunrise Traders", "12 Main Road", "GST-1", "010424", "Rs"})
      ASSERT_NO_FATAL_FAILURE(Field(field));
    ExpectWindowShowsTheMachine("the filled creation screen");
    ASSERT_NO_FATAL_FAILURE(Press("Down"));  // Use Security: No
    ASSERT_NO_FATAL_FAILURE(Press("Return"));
    Settle();
    ASSERT_NO_FATAL_FAILURE(Press("y"));  // Accept
    ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Company Created Successfully!!!"));
    ASSERT_NO_FATAL_FAILURE(Press("Return"));

    // "Select Company" clicked, the only company taken: the main menu.
    ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Company Menu", 2));
    user.Click(300, 187);
    Settle();
    ASSERT_NO_FATAL_FAILURE(Press("Return"));
    ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Main Menu"));
    ExpectWindowShowsTheMachine("the main menu");
  }

  platformtest::Xvfb server;
  XUser user;
  std::string drive;
  pid_t pid = -1;
  const pc::Machine* machine = nullptr;
};

TEST_F(AcctmainWindow, FirstStartCompanyAndVoucherByKeysAndClicks) {
  ASSERT_NO_FATAL_FAILURE(ToTheMainMenu());

  // Transactions > New, both clicked: Dr Cash 1000, the proposed Cr line on
  // P&L A/C with its proposed amount, a narration, posted.
  user.Click(370, 170);
  ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Transactions Menu"));
  user.Click(346, 175);
  ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Voucher No."));
  ASSERT_NO_FATAL_FAILURE(Press("Return"));  // Dr
  ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Select Account"));
  ASSERT_NO_FATAL_FAILURE(Press("Return"));  // Cash
  Settle();
  ASSERT_NO_FATAL_FAILURE(Field("1000"));
  ASSERT_NO_FATAL_FAILURE(Press("Return"));  // Cr
  ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Select Account", 2));
  ASSERT_NO_FATAL_FAILURE(Press("Return"));  // P&L A/C
  Settle();
  ASSERT_NO_FATAL_FAILURE(Press("Return"));  // the proposed 1000
  ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Narration"));
  ASSERT_NO_FATAL_FAILURE(Type("Opening cash"));
  Settle();
  ExpectWindowShowsTheMachine("the balanced voucher");
  ASSERT_NO_FATAL_FAILURE(Press("Return"));
  Settle();
  ASSERT_NO_FATAL_FAILURE(Press("y"));
  ASSERT_TRUE(WaitFor([&] {
    return fs::exists(drive + "/ORVANTA/data/data1/ensif.dat") &&
           fs::file_size(drive + "/ORVANTA/data/data1/ensif.dat") == 88;
  })) << "the voucher was not posted";

  // Out of the voucher screen and the menus; the quit and the closing screen.
  Settle();
  ASSERT_NO_FATAL_FAILURE(Press("Escape"));
  Settle();
  ASSERT_NO_FATAL_FAILURE(Press("y"));
  ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Transactions Menu", 2));
  ASSERT_NO_FATAL_FAILURE(Press("b"));
  ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Main Menu", 2));
  ASSERT_NO_FATAL_FAILURE(Press("Escape"));
  ASSERT_NO_FATAL_FAILURE(AwaitDrawn("Quit From Orvanta ?"));
  ASSERT_NO_FATAL_FAILURE(Press("y"));
  Settle();
  Settle();
  user.Key("Escape", true);  // the closing screen: its typing cut short, then its key
  user.Key("Escape", false);
  Settle();
  user.Key("Return", true);
  user.Key("Return", false);
  int status = -1;
  const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (ended) pid = -1;
  ASSERT_TRUE(ended) << "acctmain did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ReadText(drive + "/errors");

  // The books: one voucher of two 44-byte lines, 1000 each; the company listed.
  const std::string entries = ReadText(drive + "/ORVANTA/data/data1/ensif.dat");
  ASSERT_EQ(entries.size(), 88u);
  double thousand = 1000;
  const std::string amount(reinterpret_cast<const char*>(&thousand), sizeof thousand);
  EXPECT_NE(entries.find(amount), std::string::npos);
  EXPECT_NE(entries.find(amount, 44), std::string::npos);
  EXPECT_NE(ReadText(drive + "/ORVANTA/data/main.ppk").find("Sunrise Traders"), std::string::npos);
}

// The key panel's buttons read whether the button is down now: a click let
// go before their next look still opens the calculator, however short.
TEST_F(AcctmainWindow, ShortClicksOnTheKeyPanelCount) {
  ASSERT_NO_FATAL_FAILURE(ToTheMainMenu());
  int opened = 0;
  for (const int held_ms : {0, 5, 20}) {
    int count = 0;
    for (int click = 0; click < 5; ++click) {
      user.Click(589, 262, held_ms);  // "Calculator", the panel's ninth button
      if (WaitFor([&] { return Drawn("Calc:") > opened; }, 2)) {
        ++count;
        opened = Drawn("Calc:");
        Settle();
        ASSERT_NO_FATAL_FAILURE(Press("Escape"));
      }
      Settle();
    }
    EXPECT_EQ(count, 5) << "clicks held " << held_ms << " ms that opened the calculator";
  }
}

}  // namespace
