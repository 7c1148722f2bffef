// The word-wrapped text painter: line breaks, the underline marks and the
// stop at the bottom of the rectangle.
#include "widgets/wrapped_text.h"

#include <gtest/gtest.h>

#include "tests/support/headless_run.h"
#include "widgets/message_box.h"

using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

TEST(GetWordLength, CountsUpToTheNextBlankOrTheEnd) {
  const char text[] = "a word and end";
  EXPECT_EQ(GetWordLength(text + 1), 4);
  EXPECT_EQ(GetWordLength(text + 10), 3);
  EXPECT_EQ(GetWordLength("  x"), 0);
}

TEST(DrawWrappedText, BreaksAtCarriageReturnsAndBeforeWordsThatDoNotFit) {
  auto run = RunHeadless("", [](Probe& probe) {
    gfx::MoveTo(7, 9);
    const int mouse = widget_test::MouseCounter();
    // Cells of 8 pixels from x1 + 8: "alpha beta" fits in (0..100), "gamma"
    // would pass x2 and goes to the next line with its blank.
    DrawWrappedText(0, 0, 100, 200, 6, 8, "alpha beta gamma\rdelta");
    probe.Equal(gfx::GetX(), 7, "x kept");
    probe.Equal(gfx::GetY(), 9, "y kept");
    probe.Equal(gfx::GetColour(), 6, "drawing colour");
    probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 8, 6), "alpha beta");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 24, 6), " gamma");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 40, 6), "delta");
  EXPECT_TRUE(widget_test::HasText(run.trace, 8, 24, 6, " "));
}

TEST(DrawWrappedText, BreaksBeforeACellThatWouldReachPastTheRightEdge) {
  const struct {
    int x2;
    const char* text;
    const char* row1;
    const char* row2;
  } cases[] = {
      // At the blank, column 4 and a word of 7: its last cell ends at
      // x1 + (4 + 7 + 2) x 8 = 104.
      {104, "aaaa bbbbbbb", "aaaa bbbbbbb", ""},
      {103, "aaaa bbbbbbb", "aaaa", " bbbbbbb"},
      // A word without blanks breaks before the cell that would pass x2.
      {48, "abcdefghij", "abcde", "fghij"},
      {47, "abcdefghij", "abcd", "efgh"},
  };
  for (const auto& c : cases) {
    auto run = RunHeadless("", [&c](Probe&) { DrawWrappedText(0, 0, c.x2, 200, 6, 8, c.text); });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(widget_test::TextOnRow(run.trace, 8), c.row1) << c.text << " to x2 " << c.x2;
    EXPECT_EQ(widget_test::TextOnRow(run.trace, 24), c.row2) << c.text << " to x2 " << c.x2;
  }
}

TEST(DrawWrappedText, UnderlinesInYellowAndHidesTheCommaPart) {
  auto run = RunHeadless("", [](Probe& probe) {
    gfx::ClearDevice();
    DrawWrappedText(0, 0, 300, 200, 6, 8, "#Yes,Y^ No");
    // "Yes" in cells 1-3 with a yellow line under each at y 16.
    for (int x = 8; x <= 32; ++x) probe.Equal(gfx::GetPixel(x, 16), 14, "underline at x " + std::to_string(x));
    probe.Equal(gfx::GetPixel(33, 16), 0, "underline stops after Yes");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 8, 6), "Yes No");
  EXPECT_TRUE(widget_test::HasText(run.trace, 32, 8, 6, " "));
}

TEST(DrawWrappedText, StopsAfterTheCharacterThatReachedTheBottom) {
  auto run = RunHeadless("", [](Probe&) {
    // Lines at y 8, 24, 40; y2 - 8 = 32, so the third line's first
    // character is the last one drawn.
    DrawWrappedText(0, 0, 48, 40, 6, 8, "aaaa bbbb cccc dddd");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 8), "aaaa");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 24), " bbbb");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 40), " ");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 56), "");
}

// The standard message box (200, 200, 450, 260) saves and restores the
// strips under its frame: a text that wraps must stay inside them.
TEST(DrawWrappedText, AMessageBoxWithALongTextLeavesTheScreenAsItWas) {
  auto run = RunHeadless("key Enter\n", [](Probe& probe) {
    widget_test::PaintPattern();
    const auto before = widget_test::GrabScreen();
    ShowMessageBox("Period Less Than Books Beginning", 200, 200, 450, 260);
    widget_test::ExpectScreenPutBack(probe, before);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 208, 6), "Period Less Than Books");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 224, 6), " Beginning");
}

}  // namespace
