// The screen basics: the shared state's start, the beep, the number cut,
// the fatal stop, the pixel helpers, the status line and the clear screen.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/idle_time.h"
#include "platform/kbd.h"
#include "tests/support/forked_run.h"
#include "tests/support/headless_run.h"
#include "tests/widgets/test_hooks.h"
#include "widgets/fatal_error.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// The globals are read with no reset before it, so the test holds only if nothing run earlier in
// the same process has changed them.
TEST(ScreenState, StartsWithTheInitialValues) {
  EXPECT_EQ(screenDirty, 1);
  EXPECT_STREQ(clipboardText, "Ctrl+A - Copy");
  EXPECT_EQ(clipboardKind, 6);
  EXPECT_EQ(keyPanelActive, 0);
  EXPECT_STREQ(titleTrail[0], "Main");
  for (int i = 1; i < kTitleTrailEntries; ++i) EXPECT_STREQ(titleTrail[i], "");
  EXPECT_EQ(titleTrailDepth, 0);
  EXPECT_EQ(titleTrailPending, 0);
  EXPECT_EQ(upLeavesField, 0);
  EXPECT_EQ(askQuitOnPickerEsc, 0);
  EXPECT_EQ(idleStart, 0);
  EXPECT_EQ(idleSeconds, 0);
}

// The text is cut, not rounded: "-0.129" with n 2 gives "-0.12". A second point counts as an
// ordinary character, so "1.2.345" keeps "2." after its first point. With n 0 the point itself
// stays, as in "7.".
TEST(TrimDecimals, KeepsAtMostNAfterTheFirstPoint) {
  const struct {
    const char* in;
    int n;
    const char* out;
  } cases[] = {{"12.3456", 2, "12.34"}, {"12.3", 2, "12.3"},    {"15", 2, "15"},   {"1.2.345", 2, "1.2."},
               {".567", 2, ".56"},      {"-0.129", 2, "-0.12"}, {"7.25", 0, "7."}, {"", 2, ""}};
  for (const auto& c : cases) {
    // TrimDecimals shortens the text in place, so the literal is first copied into a writable
    // buffer.
    char text[16];
    std::strcpy(text, c.in);
    TrimDecimals(text, static_cast<int16_t>(c.n));
    EXPECT_STREQ(text, c.out) << c.in << " with n " << c.n;
  }
  EXPECT_EQ(MinOf(-1, -2), -2);
  EXPECT_EQ(MinOf(3, 3), 3);
}

TEST(Beep, SoundsAndDropsEveryKeyTypedAhead) {
  auto run = RunHeadless("wait 1\n", [](Probe& probe) {
    // The keys must be queued before the beep, or an empty queue afterwards would prove nothing.
    for (uint16_t word : {0x1E61, 0x3062, 0x1C0D}) kbd::Push(word);
    Beep();
    probe.Check(!kbd::KeyWaiting(), "a key is left after the beep");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(widget_test::TraceLines(run.trace, "tone 100 30").size(), 1u) << run.trace;
}

TEST(FatalError, WritesTheCodeAndTheSystemsTextAndEndsWithStatusOne) {
  // FatalError ends the process, so it runs in a forked child. The child sets errno just before
  // the call, because the text after the code is taken from it.
  fixture::ForkedRun run = fixture::RunForked([] {
    errno = ENOENT;
    FatalError(101);
  });
  EXPECT_EQ(run.output, "\nError: 101 No such file or directory");
  EXPECT_EQ(run.status, 1);
}

TEST(PixelHelpers, RectHasDrawingLooksAtTheHalfOpenRectangle) {
  auto run = RunHeadless("", [](Probe& probe) {
    gfx::ClearDevice();
    probe.Equal(static_cast<int>(RectHasDrawing(0, 0, 640, 480)), 0, "empty screen");
    gfx::PutPixel(20, 20, 5);
    // The pixel at (20, 20) lies on the right and bottom edges, which do not belong to the
    // rectangle. Moving them to 21 takes it in.
    probe.Equal(static_cast<int>(RectHasDrawing(10, 10, 20, 20)), 0, "pixel on the open edge");
    probe.Equal(static_cast<int>(RectHasDrawing(10, 10, 21, 21)), 1, "pixel inside");
    // Equal x edges hold no column, so the answer is 0 although the pixel sits on the corner.
    probe.Equal(static_cast<int>(RectHasDrawing(20, 20, 20, 30)), 0, "empty rectangle");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(DrawCharAt, TakesTheCurrentPositionForMinusOneAndLeavesIt) {
  auto run = RunHeadless("", [](Probe& probe) {
    gfx::SetColour(4);
    gfx::MoveTo(40, 50);
    // The two coordinates are replaced independently, so the letters land at (40, 50), (100, 50)
    // and (40, 70). Had a call moved the current position, a later letter would be misplaced.
    DrawCharAt('A', -1, -1);
    DrawCharAt('B', 100, -1);
    DrawCharAt('C', -1, 70);
    probe.Equal(gfx::GetX(), 40, "x");
    probe.Equal(gfx::GetY(), 50, "y");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(widget_test::HasText(run.trace, 40, 50, 4, "A"));
  EXPECT_TRUE(widget_test::HasText(run.trace, 100, 50, 4, "B"));
  EXPECT_TRUE(widget_test::HasText(run.trace, 40, 70, 4, "C"));
}

TEST(StatusLine, FillsTheBottomStripAndWritesTheText) {
  auto run = RunHeadless("", [](Probe& probe) {
    const auto [before, mouse] = widget_test::PaintAndGrab();
    gfx::SetColour(14);
    // An empty text leaves no letters in the strip, so its 16 rows can be compared with one
    // colour.
    ShowStatusLine("");
    for (int y = 464; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (gfx::GetPixel(x, y) != 3) {
          probe.Check(false, "status line not cyan at " + std::to_string(x) + "," + std::to_string(y));
          // Stopping at the first wrong pixel keeps a bad fill from reporting up to 10240
          // failures.
          return;
        }
      }
    }
    const auto after = widget_test::GrabScreen();
    // The grab holds one byte a pixel, row by row from the top, so the first 464 * 640 bytes are
    // the rows above the strip.
    probe.Equal(std::memcmp(before.data(), after.data(), 464 * 640), 0, "rows above the status line");
    ShowStatusLine("No Option To Display");
    probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(widget_test::HasText(run.trace, 10, 469, 14, "No Option To Display"));
}

TEST(ClearScreen, MarksThePanelDirtyAndDrawsTheTitleBarWhenAsked) {
  auto run = RunHeadless("", [](Probe& probe) {
    // The pattern and the zeroed flag come first, so that a blank screen and a flag of 1 can only
    // be the work of ClearScreen.
    widget_test::PaintPattern();
    screenDirty = 0;
    ClearScreen(0);
    probe.Equal(static_cast<int>(screenDirty), 1, "dirty after clearing");
    probe.Equal(static_cast<int>(RectHasDrawing(0, 0, 640, 480)), 0, "screen cleared");
    probe.Equal(widget_test::titleBarCalls, 0, "title bar without the flag");
    ClearScreen(1);
    probe.Equal(widget_test::titleBarCalls, 1, "title bar with the flag");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
