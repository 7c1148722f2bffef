// Painting list rows (hotkey marks, "~~" rule rows, rows too long for the
// window) and the searches by hotkey and first letter.
#include "widgets/list_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_run.h"

using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// A list at text origin x 100, top 50, to (500, 300), rows 12 apart.
constexpr int kX = 100, kTop = 50, kX2 = 500, kY2 = 300, kTopGap = 10, kRowGap = 12;
// A row takes 8 pixels of text and the gap of 12, so the rows start at 60, 80, 100 and so on.
constexpr int RowTop(int i) { return kTop + kTopGap + i * (8 + kRowGap); }

// Paints a list on a cleared screen. Pixels can only be looked at in check, which runs inside the
// headless run; the drawn texts are read from the returned trace afterwards.
widget_test::RunResult Paint(const std::vector<const char*>& items, uint8_t twoColumns,
                             const std::function<void(Probe&)>& check = {}) {
  return RunHeadless("", [&](Probe& probe) {
    gfx::ClearDevice();
    const int mouse = widget_test::MouseCounter();
    // DrawListItems takes the index of the last item, not the count, hence the - 1.
    DrawListItems(kX, kTop, kX2, kY2, items.data(), static_cast<int16_t>(items.size() - 1), kTopGap, kRowGap,
                  twoColumns, 7);
    // Each hiding of the mouse during the painting must be matched by a showing, or the pointer
    // would stay hidden or be shown once too often.
    probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
    // An empty std::function tests as false; calling it would throw.
    if (check) check(probe);
  });
}

TEST(DrawListItems, DrawsHotkeysInYellowWithoutTheirMark) {
  auto run = Paint({"%Create Company", "B%ack", "Plain"}, 0, [](Probe& probe) {
    // The six pixels lie on opposite corners of the filled area and one step outside each of its
    // sides, so a fill off by one is caught in either direction.
    probe.Equal(gfx::GetPixel(kX + 8, kTop + 8), 7, "list area filled");
    probe.Equal(gfx::GetPixel(kX2 - 8, kY2 - 8), 7, "list area to (x2 - 8, y2 - 8)");
    probe.Equal(gfx::GetPixel(kX + 7, kTop + 8), 0, "left of the list area");
    probe.Equal(gfx::GetPixel(kX2 - 7, kY2 - 8), 0, "right of the list area");
    probe.Equal(gfx::GetPixel(kX + 8, kTop + 7), 0, "above the list area");
    probe.Equal(gfx::GetPixel(kX + 8, kY2 - 7), 0, "below the list area");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The hotkey takes the '%''s cell: C at x + 20, one cell left of where it
  // would stand after a drawn '%'.
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 20, RowTop(0), 14, "C"));
  // Colour 1 leaves out the yellow C, so the rest of the row reads without its first letter.
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTop(0), 1), "reate Company");
  // In "B%ack" the marked letter is drawn as a capital A in cell 1, and the c follows in cell 2 at
  // x + 36: the mark takes up no cell.
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 28, RowTop(1), 14, "A"));
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 20, RowTop(1), 1, "B"));
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 36, RowTop(1), 1, "c"));
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTop(2)), "Plain");
}

TEST(DrawListItems, ShowsAPercentBeforeABlankOrAtTheEndInLightRed) {
  auto run = Paint({"12.5%", "5% of"}, 0);
  ASSERT_EQ(run.status, 0);
  // The percent sign is character 4 of "12.5%", so it stands at x + 20 + 32. With no letter after
  // it, it is no hotkey mark and keeps its own cell.
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 20 + 4 * 8, RowTop(0), 12, "%"));
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 20 + 8, RowTop(1), 12, "%"));
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTop(1)), "5% of");
}

TEST(DrawListItems, DrawsARuleRowAsItsSixLines) {
  // A report list as wide as the screen, so both amount columns show.
  constexpr int x = 10, top = 40;
  // The "~~" row is row 2, at 40 + 10 + 40 = 90.
  constexpr int rowTop = top + kTopGap + 2 * (8 + kRowGap);
  auto run = RunHeadless("", [](Probe& probe) {
    gfx::ClearDevice();
    const char* items[] = {"Capital Account", "Cash", "~~", "Total"};
    DrawListItems(x, top, 639, 300, items, 3, kTopGap, kRowGap, 0, 7);
    // These are y 80, 78 and 62: two lines under row 1, whose text takes 70 to 77, and one above
    // it. The rules thus belong to the row before the "~~".
    for (int y : {rowTop - 10, rowTop - kRowGap, rowTop - kRowGap - 16}) {
      // Every height has two pieces, x + 253 to 308 and x + 555 to 610, one for each amount
      // column. The loop below looks one pixel beyond each end.
      for (int dx : {253, 280, 308, 555, 610}) {
        probe.Equal(gfx::GetPixel(x + dx, y), 1, "rule at " + std::to_string(x + dx) + "," + std::to_string(y));
      }
      for (int dx : {252, 309, 554, 611}) {
        probe.Equal(gfx::GetPixel(x + dx, y), 7, "beside the rule at " + std::to_string(x + dx) + "," + std::to_string(y));
      }
    }
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The marker itself must not appear as text.
  EXPECT_EQ(widget_test::TextOnRow(run.trace, rowTop), "");
}

// At j = 45 the sum is 100 + 360 + 36 = 496, which still fits in 500; at 46 it is 504. So cells 0
// to 45 are drawn, 46 characters.
TEST(DrawListItems, CutsALongRowAndShowsItOnTheStatusLine) {
  // Cells from x + 20; the cut comes where x + j * 8 + 36 > x2, at j = 46.
  const std::string longRow(60, 'x');
  auto run = Paint({longRow.c_str(), "short"}, 0);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTop(0)), std::string(46, 'x'));
  // The status line gets all 60 characters, not only those cut off.
  EXPECT_TRUE(widget_test::HasText(run.trace, 10, 469, 1, longRow)) << run.trace;
}

TEST(DrawListItems, DrawsTheColumnSeparatorInTwoColumnMode) {
  auto run = Paint({"a", "b"}, 1, [](Probe& probe) {
    // The thick line covers two columns, x + 308 and x + 309.
    probe.Equal(gfx::GetPixel(kX + 308, 150), 5, "separator");
    probe.Equal(gfx::GetPixel(kX + 309, 150), 5, "thick separator");
    // From listTop - topGap - 8 down to y2 + 1.
    probe.Equal(gfx::GetPixel(kX + 308, kTop - kTopGap - 8), 5, "separator top");
    probe.Equal(gfx::GetPixel(kX + 308, kTop - kTopGap - 9), 0, "above the separator");
    probe.Equal(gfx::GetPixel(kX + 308, kY2 + 1), 5, "separator bottom");
    probe.Equal(gfx::GetPixel(kX + 308, kY2 + 2), 0, "below the separator");
    // The line style is shared by all drawing, so one left thick would thicken whatever is drawn
    // next.
    probe.Equal(gfx::GetLineSettings().thickness, gfx::kNormalWidth, "line width back to normal");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(DrawHiddenRowCount, PadsToThreeDigits) {
  auto run = RunHeadless("", [](Probe&) {
    // The count is written in the current colour, which the checks below expect to be 1.
    gfx::SetColour(1);
    DrawHiddenRowCount(20, 30, 5, 7);
    DrawHiddenRowCount(20, 40, 123, 7);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(widget_test::HasText(run.trace, 20, 30, 1, "005..."));
  EXPECT_TRUE(widget_test::HasText(run.trace, 20, 40, 1, "123..."));
}

// The limit is 10 characters: the second item, with 26, is shown, while "Short" only blanks the
// line with a single space.
TEST(ShowLongItemOnStatusLine, ShowsOnlyTextsLongerThanTheWindow) {
  auto run = RunHeadless("", [](Probe& probe) {
    const char* items[] = {"Short", "A rather long account name"};
    gfx::SetColour(4);
    ShowLongItemOnStatusLine(1, 10, items);
    // The text takes the colour set before the call, 4, but the call leaves 1 behind. That is why
    // the blank of the second call appears in colour 1.
    probe.Equal(gfx::GetColour(), 1, "colour afterwards");
    ShowLongItemOnStatusLine(0, 10, items);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(widget_test::HasText(run.trace, 10, 469, 4, "A rather long account name"));
  EXPECT_TRUE(widget_test::HasText(run.trace, 10, 469, 1, " "));
}

// The second argument is the last index, so the third item is outside both searches. The answer is
// one more than the longest text: 4 characters with the mark give 5, and 2 give 3.
TEST(ListSearches, LongestItemCountsMarksAsCharacters) {
  const char* items[] = {"ab", "%abc", "never looked at"};
  EXPECT_EQ(GetLongestItemLength(items, 1), 5);
  EXPECT_EQ(GetLongestItemLength(items, 0), 3);
}

// The answer counts from 1, unlike FindItemByInitial, with -1 for none. 'c' finds the first item
// although the third is marked for it too; 'e' finds nothing, since the mark in "E%xit" stands
// before the x. A key code such as 315 is no letter and matches nothing.
TEST(ListSearches, FindHotkeyItemIgnoresCaseAndNeedsTheMark) {
  const char* items[] = {"%Create Company", "%Select Company", "Alter %Company", "E%xit"};
  const struct {
    int key;
    int found;
  } cases[] = {{'c', 1}, {'C', 1}, {'s', 2}, {'x', 4}, {'X', 4}, {'e', -1}, {'a', -1}, {315, -1}};
  for (const auto& c : cases) EXPECT_EQ(FindHotkeyItem(static_cast<int16_t>(c.key), 3, items), c.found) << c.key;
  // With 2 as the last index, "E%xit" is out of reach.
  EXPECT_EQ(FindHotkeyItem('x', 2, items), -1);
}

// Here the answer counts from 0. From 1, 'C' finds "Capital" at 2; from 3 the search passes
// "Sales" and goes round to "Cash" at 0. A start past the end, such as 9, also finds 0, and a
// letter that no item has ends in -1 instead of going round forever.
TEST(ListSearches, FindItemByInitialWrapsToTheTopOnce) {
  const char* items[] = {"Cash", "bank", "Capital", "Sales"};
  const struct {
    int key, start, found;
  } cases[] = {{'c', 0, 0}, {'C', 1, 2}, {'c', 3, 0}, {'c', 9, 0}, {'B', 0, 1}, {'z', 0, -1}, {'z', 2, -1},
               {'s', 3, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(FindItemByInitial(static_cast<int16_t>(c.key), 3, items, static_cast<int16_t>(c.start)), c.found)
        << static_cast<char>(c.key) << " from " << c.start;
  }
}

}  // namespace
