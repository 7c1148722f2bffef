// The input box: placing, drawing and the character operations its editor
// builds on.
#include "widgets/input_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gfx.h"
#include "tests/support/headless_run.h"
#include "widgets/screen_state.h"

using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// Place takes characters as 8 pixels wide, while PlaceScaled is told the width. Both leave room
// for two characters more than the width asked for.
TEST(InputBox, PlacingGivesTheBoxRectangle) {
  struct Case {
    int x, y, width, charWidth;
    int x2, y2;
  };
  // The right edge is x + (width + 2) * charWidth: 100 + 22 * 8 = 276, 0 + 3 * 8 = 24, 50 + 12 *
  // 10 = 170. The box is 18 pixels high with 8-pixel characters and 20 with 10-pixel ones.
  for (const Case c : {Case{100, 100, 20, 8, 276, 118}, Case{0, 0, 1, 8, 24, 18}, Case{50, 60, 10, 10, 170, 80}}) {
    InputBox box;
    if (c.charWidth == 8) InputBox::Place(&box, c.x, c.y, c.width, 30, "Name", 1);
    else box.PlaceScaled(c.x, c.y, c.width, 30, "Name", 1, c.charWidth);
    EXPECT_EQ(box.x1, static_cast<uint32_t>(c.x));
    EXPECT_EQ(box.y1, static_cast<uint32_t>(c.y));
    EXPECT_EQ(box.x2, static_cast<uint32_t>(c.x2));
    EXPECT_EQ(box.y2, static_cast<uint32_t>(c.y2));
    EXPECT_STREQ(box.label, "Name");
  }
  InputBox box;
  InputBox::Place(&box, 100, 100, 20, 30, "Name", 1);
  // A move keeps the size, here 176 by 18, so the far corner has to follow the new origin.
  box.Move(10, 20);
  EXPECT_EQ(box.x2, 10u + 8u * 22u);
  EXPECT_EQ(box.y2, 38u);
  // SetBoxWidth reckons differently from Place: 10 pixels a character plus 16. Five characters
  // give 66 pixels here, where Place would give 7 * 8 = 56.
  box.SetBoxWidth(5);
  EXPECT_EQ(box.x2, 10u + 50u + 16u);
  box.SetMaxLength(7);
  EXPECT_EQ(box.maxLength, 7u);
  // A label too long for its slot is cut, not written past it.
  const std::string longLabel(100, 'L');
  InputBox::Place(&box, 0, 0, 5, 5, longLabel.c_str(), 1);
  EXPECT_EQ(std::strlen(box.label), sizeof box.label - 1);
}

// The text is shortened in place by dropping the century digits. A date that already has a
// two-digit year, and an empty text, must come through unchanged.
TEST(InputBox, ShortenDateText) {
  struct Case {
    const char* given;
    const char* expected;
  };
  for (const Case c : {Case{"01-04-2003", "01-04-03"}, Case{"31-12-03", "31-12-03"}, Case{"", ""}}) {
    char text[12] = {};
    std::strcpy(text, c.given);
    ShortenDateText(text);
    EXPECT_STREQ(text, c.expected) << c.given;
  }
}

TEST(InputBox, DrawShowsOneCharacterLessThanTheWidth) {
  auto run = RunHeadless("", [](Probe& probe) {
    InputBox box;
    InputBox::Place(&box, 100, 100, 10, 40, "Narration", 1);
    // The 30 letters are far more than the box holds, so the trace shows where Draw cuts them.
    // Text starts 8 pixels right of and 5 below the box corner, and a width of 10 shows 9
    // characters.
    box.Draw("abcdefghijklmnopqrstuvwxyz0123", -1, kTextInput, 0, 0, 0);
    // The inner box is blue around the text.
    probe.Equal(gfx::GetPixel(103, 103), static_cast<int>(gfx::kBlue), "inner box");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(widget_test::HasText(run.trace, 108, 105, 14, "abcdefghi")) << run.trace;
  // The label in magenta, its length in cells plus 15 pixels left of the box.
  EXPECT_TRUE(widget_test::HasText(run.trace, 100 - 9 * 8 - 15, 108, 5, "Narration")) << run.trace;
}

TEST(InputBox, DisplayKindShowsAnEmptyBox) {
  auto run = RunHeadless("", [](Probe& probe) {
    InputBox box;
    InputBox::Place(&box, 100, 100, 10, 40, "Total", 1);
    box.Draw("12345", -1, kDisplayInput, 0, 0, 0);
    int notBlue = 0;
    // The box spans (100, 100)-(196, 118), and the loops stay two pixels inside it so that its
    // border is not counted. Any pixel of "12345" that got drawn would raise the count.
    for (int y = 102; y <= 116; ++y) {
      for (int x = 102; x <= 194; ++x) notBlue += gfx::GetPixel(x, y) != gfx::kBlue;
    }
    probe.Equal(notBlue, 0, "pixels of the inner box not blue");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(widget_test::HasText(run.trace, 100 - 5 * 8 - 15, 108, 5, "Total")) << run.trace;
}

TEST(InputBox, ShowNumberReplacesTheAmountShownBefore) {
  auto run = RunHeadless("", [](Probe& probe) {
    // The counted area reaches past the right edge of the box, x 212, so digits left over outside
    // it would be noticed too.
    auto yellowPixels = [] {
      int n = 0;
      for (int y = 100; y <= 120; ++y) {
        for (int x = 100; x <= 260; ++x) n += gfx::GetPixel(x, y) == gfx::kYellow;
      }
      return n;
    };
    InputBox fresh;
    InputBox::Place(&fresh, 100, 100, 12, 20, "Amount", 0);
    fresh.ShowNumber(1234.5, kAmountDisplay, 1);
    const int alone = yellowPixels();
    // Without the clearing, the first box's pixels would still be on the screen and hide a
    // difference between the two counts.
    gfx::ClearDevice();
    InputBox box;
    InputBox::Place(&box, 100, 100, 12, 20, "Amount", 0);
    // The longer number goes first: if ShowNumber did not wipe the old amount, its extra digits
    // would stay beside 1234.5 and the yellow count would exceed the one taken alone.
    box.ShowNumber(98765432.25, kAmountDisplay, 1);
    box.ShowNumber(1234.5, kAmountDisplay, 1);
    probe.Equal(yellowPixels(), alone, "yellow pixels");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_FALSE(widget_test::TraceLines(run.trace, "\"1234.5\"").empty()) << run.trace;
}

TEST(InputBox, ShowChoiceWritesTheWordOnTheBackground) {
  auto run = RunHeadless("", [](Probe& probe) {
    InputBox box;
    InputBox::Place(&box, 100, 100, 4, 5, "Use Security", 1);
    // Draw paints the inner box blue, so the background colour found at (103, 103) afterwards must
    // come from ShowChoice.
    box.Draw(" ", -1, kTextInput, 0, 0, 0);
    box.ShowChoice("Yes");
    probe.Equal(gfx::GetPixel(103, 103), gfx::BkColour(), "box gone");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(widget_test::HasText(run.trace, 108, 105, 14, "Yes")) << run.trace;
}

TEST(InputBox, PutTypedCharCapitalisesAtTheStartAndAfterABlank) {
  struct Case {
    const char* before;
    int pos;
    char expected;
  };
  // A letter becomes a capital at position 0 or when the character before it is a blank; after "x"
  // it stays small, and a digit is stored as typed.
  for (const Case c : {Case{"", 0, 'A'}, Case{"x ", 2, 'A'}, Case{"x", 1, 'a'}, Case{"", 0, '1'}}) {
    auto run = RunHeadless("", [&c](Probe& probe) {
      InputBox box;
      InputBox::Place(&box, 100, 100, 10, 20, "", 0);
      char text[32] = {};
      std::strcpy(text, c.before);
      int16_t len = static_cast<int16_t>(std::strlen(text));
      // The drawing position is set to the cell of the character beforehand, 8 pixels a position
      // from the text start at (108, 105).
      gfx::MoveTo(108 + c.pos * 8, 105);
      // The small letter is what gets typed, so a stored 'A' can only come from PutTypedChar. It
      // also counts len up through its argument: "x " with pos 2 ends with length 3.
      box.PutTypedChar(text, static_cast<int16_t>(c.pos), len, c.expected == '1' ? '1' : 'a');
      probe.Equal(text[c.pos], c.expected, "stored");
      probe.Equal(static_cast<int>(len), c.pos + 1, "length");
      probe.Equal(text[len], '\0', "ended");
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.failures, "") << c.before;
  }
}

TEST(InputBox, EditLongAndEditDouble) {
  // One script feeds the three edits in turn: Enter alone, then 250, then .75 typed after End has
  // moved behind the 12 already there, which makes 12.75. The 13 each edit answers is the code of
  // Enter.
  auto run = RunHeadless("key Enter\ntext 250\nkey Enter\nkey End\ntext .75\nkey Enter\n", [](Probe& probe) {
    InputBox box;
    InputBox::Place(&box, 100, 100, 10, 12, "Count", 1);
    int32_t value = 0;
    probe.Equal(box.EditLong(kNumberInput, value), 13, "empty result");
    probe.Equal(value, 0, "empty text is 0");
    probe.Equal(box.EditLong(kNumberInput, value), 13, "typed result");
    probe.Equal(value, 250, "typed value");
    double amount = 12;
    probe.Equal(box.EditDouble(kNumberInput, amount), 13, "double result");
    probe.Equal(amount, 12.75, "double value");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
