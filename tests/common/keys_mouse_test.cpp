/*
 * Drives the keyboard, mouse and fill-bar helpers against a simulated machine and checks what they
 * return or leave behind. The fixture tests put keys, button changes and positions straight into
 * that machine, which they share within one process, so buttons pressed in a test are released at
 * its end. Tests that need a script or a trace do their work in a separate run and judge it by its
 * status and output. The last tests follow the cursor's show counter through nested guards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "tests/support/forked_run.h"
#include "tests/support/headless_run.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace {

class KeysAndMouse : public testing::Test {
 protected:
  // Runs once before the first test of the suite, so mouse and screen state carry over from one
  // test to the next.
  static void SetUpTestSuite() {
    fixture::UseHeadlessMachine();
    pc::Start("common_tests");
  }
  // Graphics mode: the driver counts in pixels there.
  void SetUp() override {
    // Keys left unread by an earlier test would otherwise be the first ones this test reads.
    kbd::Flush();
    if (!gfx::IsGraphicsMode()) gfx::OpenGraphics();
  }
};

struct KeyCase {
  const char* name;
  int16_t code;
};

TEST_F(KeysAndMouse, KeyCodes) {
  const KeyCase cases[] = {
      {"F1", kKeyF1},
      {"F10", kKeyF10},
      {"Left", kKeyLeft},
      {"a", 97},
      {"Enter", kKeyEnter},
      {"Alt+C", kKeyAltC},
      {"Esc", kKeyEsc},
      {"Del", kKeyDel},
      {"PgDn", kKeyPgDn},
      {"Ctrl+A", kKeyCtrlA},
      {"Backspace", kKeyBackspace},
      {"Tab", kKeyTab},
      {"Home", kKeyHome},
      {"Ctrl+V", kKeyCtrlV},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    uint16_t word = kbd::KeyWordFromName(c.name);
    // Stops before a zero word is pushed, since the read below is meant to get a real key.
    ASSERT_NE(word, 0);
    kbd::Push(word);
    EXPECT_EQ(ReadKey(), c.code);
  }
}

TEST_F(KeysAndMouse, StateQueryGivesButtonsAndPosition) {
  ResetMouse();
  mouse::MoveTo(120, 80);
  mouse::SetButton(0, true);
  MouseState state{};
  // The state query gives a bit mask: 1 for the left button, 2 for the right.
  ReadMouseState(state);
  EXPECT_EQ(state.buttons, 1);
  EXPECT_EQ(state.x, 120);
  EXPECT_EQ(state.y, 80);
  mouse::SetButton(0, false);
}

TEST_F(KeysAndMouse, PressQueryAsksAboutTheLeftButtonWhateverWasHeld) {
  ResetMouse();
  mouse::MoveTo(10, 20);
  mouse::SetButton(0, true);
  mouse::SetButton(0, false);
  mouse::MoveTo(30, 40);
  mouse::SetButton(1, true);  // the right button held: state BX = 2
  MouseState state{};
  ReadMouseState(state);
  EXPECT_EQ(state.buttons, 2);
  // The press query uses the same fields differently: buttons is the number of presses, and the
  // position is that of the press, (10, 20), not the current (30, 40).
  ReadMousePress(mouseState);
  EXPECT_EQ(mouseState.buttons, 1);  // one left press
  EXPECT_EQ(mouseState.x, 10);
  EXPECT_EQ(mouseState.y, 20);
  mouse::SetButton(1, false);
}

TEST_F(KeysAndMouse, ResetSaysADriverIsThere) { EXPECT_NE(ResetMouse(), 0); }

TEST_F(KeysAndMouse, FillBarKeepsTheCallersFillSettings) {
  gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kYellow);
  FillBar(10, 10, 20, 20, gfx::kRed);
  EXPECT_EQ(gfx::GetPixel(15, 15), gfx::kRed);
  EXPECT_EQ(gfx::GetPixel(21, 15), 0);
  gfx::FillSettings after = gfx::GetFillSettings();
  EXPECT_EQ(after.pattern, gfx::FillPattern::Solid);
  EXPECT_EQ(after.colour, gfx::kYellow);
  // Drawing once more shows that the driver really fills in yellow again and does not merely
  // report it.
  gfx::Bar(30, 30, 40, 40);
  EXPECT_EQ(gfx::GetPixel(35, 35), gfx::kYellow);
}

using widget_test::Probe;
using widget_test::RunHeadless;

TEST(FlushKeyboard, DropsTypedAheadKeysButNotTheNextScriptedOne) {
  auto run = RunHeadless("key a\n", [](Probe& probe) {
    for (uint16_t word : {0x1E61, 0x3062, 0x011B}) kbd::Push(word);
    FlushKeyboard();
    // The poll that found the buffer empty let the script's key in; it is
    // read afterwards, not dropped.
    probe.Equal(kbd::ReadKey(), 'a', "scripted key");
    // Together with the read above this shows that the script held one key and that it was neither
    // lost nor left waiting.
    probe.Check(pc::ScriptUsedUp(), "keys left");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(ClickBeep, IsA30MillisecondTone) {
  fixture::TempFolder folder;
  std::string trace = folder / "trace";
  // A scripted run keeps virtual time, so the length is exact.
  std::string script = folder / "script";
  folder.WriteText("script", "time 2025-04-15 10:00:00\n");
  fixture::ForkedRun run = fixture::RunForked([trace, script] {
    // Set inside the forked child, so the variables do not reach the other tests of this process.
    setenv("ORVANTA_TRACE", trace.c_str(), 1);
    setenv("ORVANTA_SCRIPT", script.c_str(), 1);
    SoundClickBeep();
  });
  EXPECT_EQ(run.status, 0);
  std::vector<uint8_t> bytes = fixture::ReadHostFile(trace);
  std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("tone 100 30"), std::string::npos) << text;
}

// Draws under a hidden cursor and leaves early for a negative width, as a
// drawing routine with a guard does.
int16_t CounterWhileDrawing(int width) {
  // Both returns read the counter before this object is destroyed, so the caller sees the hidden
  // value, -1 when it started at 0, and finds 0 again after the call.
  const HiddenMouseCursor hidden;
  if (width < 0) return pc::Get().mouseShowCounter;
  FillBar(10, 10, static_cast<int16_t>(10 + width), 20, 4);
  return pc::Get().mouseShowCounter;
}

TEST_F(KeysAndMouse, HiddenCursorGuardShowsItAgainOnEveryWayOut) {
  ResetMouse();
  ShowMouseCursor();
  ASSERT_EQ(pc::Get().mouseShowCounter, 0);
  {
    const HiddenMouseCursor outer;
    EXPECT_EQ(pc::Get().mouseShowCounter, -1);
    {
      const HiddenMouseCursor inner;
      // Guards count and do not just switch: the inner one goes from -1 to -2, and its end must
      // not show the cursor while the outer one lives.
      EXPECT_EQ(pc::Get().mouseShowCounter, -2);
    }
    EXPECT_EQ(pc::Get().mouseShowCounter, -1);
  }
  EXPECT_EQ(pc::Get().mouseShowCounter, 0);
  // Width 30 leaves through the last return, -1 through the early one.
  for (const int width : {30, -1}) {
    SCOPED_TRACE(width);
    EXPECT_EQ(CounterWhileDrawing(width), -1);
    EXPECT_EQ(pc::Get().mouseShowCounter, 0);
  }
  // A cursor already hidden stays hidden after a guard.
  HideMouseCursor();
  CounterWhileDrawing(5);
  EXPECT_EQ(pc::Get().mouseShowCounter, -1);
}

}  // namespace
