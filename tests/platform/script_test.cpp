#include <fcntl.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include "tests/support/caller.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/con.h"
#include "platform/fonts.h"
#include "platform/gfx.h"
#include "platform/headless/script.h"
#include "platform/headless/snapshot.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/speaker.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_text.h"

namespace {

class Script : public ::testing::Test {
 protected:
  void SetUp() override {
    // The front end is chosen through the environment, so this comes before pc::Start.
    setenv("ORVANTA_FRONTEND", "headless", 1);
    pc::Start("platform_tests");
    gfx::OpenGraphics();
    kbd::Flush();
    pc::Get().mouseInstalled = 1;
    mouse::SetButton(0, false);
    Mouse(0);  // forget the last state answer
  }
  // The environment is shared by the whole process, so a setting left here would reach the next
  // test.
  void TearDown() override {
    unsetenv("ORVANTA_TRACE");
    unsetenv("ORVANTA_SNAPSHOTS");
    unsetenv("ORVANTA_SCRIPT");  // the script's folder goes with the test
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  void Load(const std::string& text, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    std::string path = Path("input.script");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // LoadScript opens the file.
    std::ofstream(path) << text;
    ASSERT_TRUE(headless::LoadScript(path.c_str(), true));
  }
  // The functions follow the DOS mouse driver: 0 resets, 3 gives buttons in bx and the place in cx
  // and dx, 5 and 6 give the presses and releases of the button named in bx.
  static mouse::Registers Mouse(uint16_t function, uint16_t bx = 0) {
    mouse::Registers regs{};
    regs.ax = function;
    regs.bx = bx;
    mouse::Interrupt(regs);
    return regs;
  }
  static std::string Read(const std::string& path) { return fixture::ReadTextFile(path); }
  // Must stay declared before folder_, which is initialised from it.
  fixture::TempFolder folderOfTheTest_{"orvanta-script"};
  const std::string folder_ = folderOfTheTest_.Path();
};

TEST_F(Script, EachEmptyPollReleasesOneEvent) {
  Load("# a comment, then blank\n\nkey a\ntext bc\nmove 100 50\nclick 30 40\nkey Alt+C\n");
  EXPECT_FALSE(kbd::KeyWaiting());  // releases 'a'
  EXPECT_TRUE(kbd::KeyWaiting());
  EXPECT_EQ(kbd::ReadKey(), 'a');
  EXPECT_FALSE(kbd::KeyWaiting());
  EXPECT_EQ(kbd::ReadKey(), 'b');
  EXPECT_FALSE(kbd::KeyWaiting());
  EXPECT_EQ(kbd::ReadKey(), 'c');
  EXPECT_FALSE(kbd::KeyWaiting());  // releases the move; the keyboard stays empty

  // The move makes this answer differ from the last one, so the query reports it and releases
  // nothing more.
  mouse::Registers r = Mouse(3);
  EXPECT_EQ(r.cx, 100);
  EXPECT_EQ(r.dx, 50);
  Mouse(3);  // unchanged: releases the click's move and press
  r = Mouse(3);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 30);
  EXPECT_EQ(r.dx, 40);
  // The button stays down for a while of empty polls, then comes up.
  int polls = 0;
  while (Mouse(3).bx != 0 && polls < 1000) ++polls;
  EXPECT_EQ(polls, headless::kButtonHoldPolls + 1);
  r = Mouse(5, 0);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 30);
  EXPECT_EQ(Mouse(6, 0).bx, 1);
  EXPECT_FALSE(pc::ScriptUsedUp());
  // 302 is 256 + 46, the scan code of C marking a key without a character. ReadKey releases the
  // event itself, with no poll before it.
  EXPECT_EQ(kbd::ReadKey(), 302);
  EXPECT_TRUE(pc::ScriptUsedUp());
}

TEST_F(Script, EveryButtonAskedInTurnSeesAClick) {
  // A loop that asks ten buttons whether they were clicked, one state query each.
  Load("click 300 200\n");
  int sawDown[10] = {};
  // Every query uses up part of the hold, and each button gets only one query in ten. The press
  // must therefore last at least ten queries in a row.
  for (int turn = 0; turn < 20; ++turn)
    for (int button = 0; button < 10; ++button) sawDown[button] += Mouse(3).bx == 1;
  for (int button = 0; button < 10; ++button) EXPECT_GT(sawDown[button], 0) << "button " << button;
}

// A widget waiting for a key or a click: it asks the keyboard, then the
// mouse state, then the left button's presses, round and round.
TEST_F(Script, AClickReachesALoopThatAsksTheKeyboardBetweenMouseQueries) {
  // The third case is in text cells: (11 - 1) * 8 = 80 and (6 - 1) * 8 = 40. In the fourth, the
  // right click must not count as a left press, so the place expected is that of the second click.
  struct Case {
    const char* script;
    bool textMode;
    uint16_t x, y;  // where the press is reported, in driver units
  } cases[] = {
      {"click 30 40\nkey Enter\n", false, 30, 40},
      {"# a key the loop reads first\nkey a\nclick 600 470\nkey Enter\n", false, 600, 470},
      {"move 5 5\nwait 2\nclick 11 6\nkey Enter\n", true, 80, 40},
      {"click 100 100 right\nclick 200 100\nkey Enter\n", false, 200, 100},
  };
  for (const Case& c : cases) {
    if (c.textMode) gfx::CloseGraphics();
    else gfx::OpenGraphics();
    Load(c.script);
    Mouse(0);
    int turns = 0, keysRead = 0;
    mouse::Registers press{};
    for (; turns < 1000; ++turns) {
      if (kbd::KeyWaiting()) {
        kbd::ReadKey();
        ++keysRead;
      }
      Mouse(3);
      press = Mouse(5, 0);
      if (press.bx != 0) break;
    }
    EXPECT_LT(turns, 1000) << c.script;
    EXPECT_EQ(press.bx, 1) << c.script;
    EXPECT_EQ(press.cx, c.x) << c.script;
    EXPECT_EQ(press.dx, c.y) << c.script;
    // The release comes, and the key after the click only then.
    int releases = 0;
    // Each round polls both keyboard and mouse, and the loop stops once Enter waits. A release
    // reported after the key would be missed and leave the sum at 0.
    for (int i = 0; i < 1000 && !kbd::KeyWaiting(); ++i) releases += Mouse(6, 0).bx;
    EXPECT_EQ(releases, 1) << c.script;
    EXPECT_EQ(kbd::ReadKey(), 13) << c.script;
    EXPECT_EQ(Mouse(5, 0).bx, 0) << c.script << ": one press for one click";
    EXPECT_TRUE(pc::ScriptUsedUp()) << c.script;
  }
}

TEST_F(Script, AHashThatBeginsAWordStartsAComment) {
  Load(
      "key a   # the letter\n"
      "click 30 40 # the OK button\n"
      "key # # the hash key itself\n"
      "wait 1 # a second\n"
      "text x # y\n");
  EXPECT_EQ(kbd::ReadKey(), 'a');
  mouse::Registers press{};
  for (int i = 0; i < 1000 && press.bx == 0; ++i) press = Mouse(5, 0);
  EXPECT_EQ(press.bx, 1);
  EXPECT_EQ(press.cx, 30);
  EXPECT_EQ(press.dx, 40);
  EXPECT_EQ(kbd::ReadKey(), '#');
  int64_t before = clk::Now_ms();
  std::string typed;
  for (int i = 0; i < 5; ++i) typed += char(kbd::ReadKey());
  EXPECT_GE(clk::Now_ms() - before, 1000);
  EXPECT_EQ(typed, "x # y") << "a text line keeps every character";
  EXPECT_TRUE(pc::ScriptUsedUp());
}

TEST_F(Script, MousePollsKeepTheNextEventBackWhileAKeyIsUnread) {
  Load("key a\nkey b\n");
  EXPECT_FALSE(kbd::KeyWaiting());
  for (int i = 0; i < 10; ++i) Mouse(3);
  EXPECT_EQ(kbd::ReadKey(), 'a');
  // Had the mouse polls released 'b', it would be waiting here already.
  EXPECT_FALSE(kbd::KeyWaiting()) << "'b' comes only with the next poll";
  EXPECT_EQ(kbd::ReadKey(), 'b');
}

// A menu that reads its key, asks the mouse, and opens the next menu,
// which flushes the keyboard and waits: the next key is typed only then.
TEST_F(Script, AKeyIsTypedOnlyAtAPollOfTheEmptyKeyboard) {
  Load("key a\nkey l\nmove 100 50\nkey x\n");
  EXPECT_EQ(kbd::ReadKey(), 'a');
  for (int i = 0; i < 10; ++i) Mouse(3);
  kbd::Flush();
  EXPECT_EQ(kbd::ReadKey(), 'l') << "the mouse polls typed it, and the flush threw it away";
  // Any poll takes a line that is no key: the move at the first mouse poll.
  Mouse(3);
  EXPECT_EQ(Mouse(3).cx, 100);
  kbd::Flush();
  EXPECT_FALSE(kbd::KeyWaiting()) << "the flush polled nothing; this poll types 'x'";
  EXPECT_TRUE(kbd::KeyWaiting());
  EXPECT_EQ(kbd::ReadKey(), 'x');
}

TEST_F(Script, TextModeMovesAreInCells) {
  gfx::CloseGraphics();
  Load("move 11 6\nclick 80 25\n");
  EXPECT_FALSE(kbd::KeyWaiting());
  mouse::Registers r = Mouse(3);
  EXPECT_EQ(r.cx, 80);
  EXPECT_EQ(r.dx, 40);
  // A keyboard poll releases the click as well, so function 5 finds the press without a mouse poll
  // before it.
  EXPECT_FALSE(kbd::KeyWaiting());
  r = Mouse(5, 0);
  EXPECT_EQ(r.cx, 79 * 8);
  EXPECT_EQ(r.dx, 24 * 8);
}

TEST_F(Script, AnHourOfWaitingPassesInAFewSeconds) {
  Load("wait 3600\nkey x\n");
  int64_t start = clk::Now_ms();
  auto realStart = std::chrono::steady_clock::now();
  int lastSecond = -1, seconds = 0;
  while (!kbd::KeyWaiting()) {
    clk::DateTime now = clk::Now();
    // Counts changes of the seconds field. If one poll moved the clock by more than a second, some
    // values would be skipped and the count would fall short of 3600.
    if (now.second != lastSecond) ++seconds, lastSecond = now.second;
  }
  double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
  EXPECT_EQ(kbd::ReadKey(), 'x');
  EXPECT_GE(clk::Now_ms() - start, 3600 * 1000);
  EXPECT_LT(clk::Now_ms() - start, 3601 * 1000);
  EXPECT_GE(seconds, 3600) << "a clock sees every second go by";
  EXPECT_LT(real, 5.0);
}

TEST_F(Script, TheClockStartsAtTheScriptTimeOrTheDefault) {
  Load("key a\n");
  clk::DateTime t = clk::Now();
  EXPECT_EQ(t.year, 2025);
  EXPECT_EQ(t.month, 4);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 10);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.weekday, 2);  // a Tuesday

  // A second Load replaces the first script, whose key was never read. The time line takes effect
  // without a poll, while the wait runs only inside ReadKey: 23:59:58 plus 3 seconds is 00:00:01
  // on 1 March, past the leap day.
  Load("# start\ntime 2024-02-29 23:59:58\nwait 3\nkey q\n");
  t = clk::Now();
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.second, 58);
  EXPECT_EQ(t.weekday, 4);
  EXPECT_EQ(kbd::ReadKey(), 'q');
  t = clk::Now();
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.second, 1);
}

TEST_F(Script, DelayAdvancesVirtualTimeAndTonesAreTraced) {
  Load("key a\n");
  std::string trace = Path("trace.txt");
  setenv("ORVANTA_TRACE", trace.c_str(), 1);
  int64_t start = clk::Now_ms();
  clk::Delay(250);
  EXPECT_EQ(clk::Now_ms() - start, 250);
  snd::Sound(100);
  clk::Delay(30);
  snd::NoSound();
  snd::Sound(1000);
  clk::Delay(300);
  snd::Sound(440);  // a new tone ends the one before
  snd::NoSound();
  // Each line holds the start, the frequency and the length, in virtual milliseconds since the
  // load: 250 + 30 = 280, and 280 + 300 = 580. The last tone is stopped at once and has length 0.
  EXPECT_EQ(Read(trace), "250 tone 100 30\n280 tone 1000 300\n580 tone 440 0\n");
}

// The trace file, opened at its first line, stays open for the next ones.
TEST_F(Script, TheTraceIsOpenedOnceForAllItsLines) {
  Load("key a\n");
  const std::string trace = Path("trace.txt");
  setenv("ORVANTA_TRACE", trace.c_str(), 1);
  auto openOnTrace = [&] {
    int open = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      open += std::filesystem::read_symlink(fd.path(), error) == trace;
    }
    return open;
  };
  pc::Trace("first");
  EXPECT_EQ(openOnTrace(), 1);
  pc::Trace("second");
  EXPECT_EQ(openOnTrace(), 1);
  EXPECT_EQ(Read(trace), "0 first\n0 second\n");
}

TEST_F(Script, SnapshotsWritePicturesAndTextDumps) {
  setenv("ORVANTA_SNAPSHOTS", folder_.c_str(), 1);
  gfx::OpenGraphics();
  gfx::SetBkColour(3);
  gfx::PutPixel(1, 2, 4);
  gfx::PutPixel(639, 479, 15);
  Load("snap picture\nkey a\n");
  EXPECT_FALSE(kbd::KeyWaiting());  // the snapshot and the key in one poll
  EXPECT_TRUE(kbd::KeyWaiting());
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(headless::ReadPng(Path("picture.png"), w, h, pixels));
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  EXPECT_EQ(pixels[0], 0x00AAAAu) << "index 0 in the background colour";
  EXPECT_EQ(pixels[2 * 640 + 1], 0xAA0000u);
  EXPECT_EQ(pixels[479 * 640 + 639], 0xFFFFFFu);

  gfx::CloseGraphics();
  con::Window(1, 1, 80, 25);
  con::GotoXY(3, 2);
  con::TextColour(14);
  con::TextBackground(1);
  con::PutS("Print Settings");
  con::TextColour(7);
  con::TextBackground(0);
  ASSERT_TRUE(pc::Snapshot("screen"));
  std::string dump = Read(Path("screen.txt"));
  EXPECT_EQ(dump.size(), 25u * 81);
  EXPECT_EQ(dump.substr(81, 20), "  Print Settings    ");
  // Beside the dump its picture: the cells in their colours, in the
  // console font, the 25 rows between black bands as the window shows them.
  ASSERT_TRUE(headless::ReadPng(Path("screen.png"), w, h, pixels));
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  auto cell = [&](int column, int row) {  // 1-based, the colours in it
    std::set<uint32_t> colours;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) colours.insert(pixels[(40 + (row - 1) * 16 + y) * 640 + (column - 1) * 8 + x]);
    return colours;
  };
  EXPECT_EQ(cell(3, 2), (std::set<uint32_t>{0x0000AA, 0xFFFF55})) << "'P': yellow on blue";
  EXPECT_EQ(cell(8, 2), (std::set<uint32_t>{0x0000AA})) << "the blank between the words";
  EXPECT_EQ(cell(1, 1), (std::set<uint32_t>{0x000000}));
  EXPECT_EQ(pixels[0], 0u);
  EXPECT_EQ(pixels[479 * 640 + 639], 0u);
  // The glyph of 'P' from the 8 x 16 font: its rows as the font has them.
  const uint8_t* glyph = fonts::Glyph8x16('P');
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(pixels[(40 + 16 + y) * 640 + 2 * 8 + x] == 0xFFFF55, (glyph[y] & (0x80 >> x)) != 0) << x << "," << y;
}

// Runs `body` in a child process with standard error in a file; its status.
int InChild(const std::string& errorFile, void (*body)()) {
  // Output still buffered at the fork would exist in both processes and could be written twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    body();
    // Leaves without running the test program's exit handlers. Status 0 means the body returned,
    // which the callers tell apart from the platform's 2.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Script, ABlockingReadAfterTheScriptEndsTheRunWithStatus2) {
  Load("key a\n");
  std::string errors = Path("errors.txt");
  EXPECT_EQ(InChild(errors,
                    [] {
                      kbd::ReadKey();
                      kbd::ReadKey();
                    }),
            2);
  EXPECT_NE(Read(errors).find("script is used up"), std::string::npos) << Read(errors);
}

// Asks only the mouse, for `ms` of virtual time.
void AskOnlyTheMouseFor(int64_t ms) {
  const int64_t start = clk::Now_ms();
  mouse::Registers regs{};
  while (clk::Now_ms() - start < ms) {
    regs.ax = 3;
    mouse::Interrupt(regs);
  }
}

// A key while the program only asks the mouse is never taken: after 10 s
// of virtual time the run ends naming the line.
TEST_F(Script, ALineNotTakenIn10SecondsEndsTheRunNamingIt) {
  Load("key a\n# the next\n\n  key Enter\n");
  std::string errors = Path("errors.txt");
  EXPECT_EQ(InChild(errors,
                    [] {
                      kbd::ReadKey();
                      AskOnlyTheMouseFor(11000);
                    }),
            2);
  EXPECT_EQ(Read(errors), "Orvanta: script line 4 not taken within 10 s of virtual time: key Enter\n");
  // 9.9 s of mouse polls and then a key poll: it is taken.
  Load("key a\nkey Enter\n");
  EXPECT_EQ(InChild(errors,
                    [] {
                      kbd::ReadKey();
                      AskOnlyTheMouseFor(9900);
                      if (kbd::ReadKey() != 13) _exit(3);
                    }),
            0);
  EXPECT_EQ(Read(errors), "");
}

TEST_F(Script, APollingLoopAfterTheScriptEndsTheRunWithStatus2) {
  Load("click 5 5\n");
  EXPECT_EQ(InChild(Path("errors.txt"),
                    [] {
                      mouse::Registers regs{};
                      for (;;) {
                        // Set again on each turn, because the call answers in the same registers.
                        // The loop has no exit of its own, so status 2 can only come from the
                        // platform.
                        regs.ax = 3;
                        mouse::Interrupt(regs);
                      }
                    }),
            2);
}

}  // namespace
