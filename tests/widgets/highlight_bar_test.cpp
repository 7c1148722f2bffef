// The highlight bar: inversion by XOR 8 (one column) or 11 (a column cell),
// and the screen put back on hiding.
#include "widgets/highlight_bar.h"

#include <gtest/gtest.h>

#include "tests/support/headless_run.h"

using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// Every pixel of the rectangle went from its colour c to c ^ mask.
bool Inverted(const widget_test::Screen& before, int x1, int y1, int x2, int y2, int mask) {
  // Both corners belong to the rectangle. The copy in before holds 640 pixels a row, so pixel
  // (100, 100) is entry 100 * 640 + 100 = 64100.
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (gfx::GetPixel(x, y) != (before[y * 640 + x] ^ mask)) return false;
    }
  }
  return true;
}

TEST(HighlightBar, InvertsOneRowAndHidesBack) {
  auto run = RunHeadless("", [](Probe& probe) {
    const auto [before, mouse] = widget_test::PaintAndGrab();
    HighlightBar bar;
    HighlightBar::Create(&bar, 100, 100, 200, 114, 0, 0, 0);
    bar.Show();
    probe.Check(Inverted(before, 100, 100, 200, 114, 8), "row not inverted by 8");
    // With x2 at 200 the last inverted column is 200, so 201 must keep its colour.
    probe.Equal(gfx::GetPixel(201, 100), static_cast<int>(before[100 * 640 + 201]), "pixel beside the bar");
    bar.Hide();
    widget_test::ExpectScreenPutBack(probe, before);
    // Moved to a taller row than it was made for: still saved whole.
    bar.MoveTo(100, 200, 300, 260);
    bar.Show();
    probe.Check(Inverted(before, 100, 200, 300, 260, 8), "moved row not inverted");
    bar.Hide();
    // The bar is hidden while it moves. Both corners must shift alike: 300 + 10 gives 310 and 260
    // + 5 gives 265.
    bar.MoveBy(10, 5);
    probe.Check(bar.x2 == 310u && bar.y2 == 265u, "MoveBy changed the size");
    // No Show came before this Hide, so it must leave the screen as it is; the pixel count below
    // would catch an old copy being drawn.
    bar.Hide();
    probe.Equal(widget_test::CountDifferences(before, widget_test::GrabScreen()), 0, "changed pixels after moves");
    probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
    bar.Destroy(0);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(HighlightBar, InvertsTheCellOfItsColumn) {
  auto run = RunHeadless("", [](Probe& probe) {
    widget_test::PaintPattern();
    const auto before = widget_test::GrabScreen();
    // Given nullptr, Create hands back a bar of its own, which is destroyed with 1 below. With a
    // column width of 200 and a gap of 40, column 1 runs from 50 + 240 = 290 to 490.
    HighlightBar* bar = HighlightBar::Create(nullptr, 50, 100, 600, 114, 1, 200, 40);
    bar->ShowInColumn(1);
    // Column 1 starts at x1 + (columnWidth + columnGap).
    probe.Check(Inverted(before, 290, 100, 490, 114, 11), "column cell not inverted by 11");
    probe.Equal(gfx::GetPixel(100, 105), static_cast<int>(before[105 * 640 + 100]), "column 0 untouched");
    bar->Hide();
    widget_test::ExpectScreenPutBack(probe, before);
    bar->Destroy(1);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// One Hide does not undo two Shows: the rectangle ends as its colour ^ 8. A caller must hide the
// bar before showing it again to get the screen back.
TEST(HighlightBar, ShownTwiceHidesToTheInvertedLook) {
  auto run = RunHeadless("", [](Probe& probe) {
    widget_test::PaintPattern();
    const auto before = widget_test::GrabScreen();
    HighlightBar bar;
    HighlightBar::Create(&bar, 10, 10, 60, 20, 0, 0, 0);
    bar.Show();
    bar.Show();
    bar.Hide();
    probe.Check(Inverted(before, 10, 10, 60, 20, 8), "hiding after a double show is not the inverted look");
    bar.Destroy(0);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
