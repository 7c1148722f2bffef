// The library's one-line text entry: what each kind accepts and refuses,
// the editing keys, the keys that end it, and the visible window.
#include "common/text_entry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/headless_run.h"

using namespace common;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// One row of the table below: `script` is typed into a box that starts with `start`, and `result`,
// `key` and `refusals` are what must come out. `key` is the code of the key that ended the entry,
// 13 for Enter and 27 for Esc.
struct EntryCase {
  std::string name;
  uint8_t kind;
  uint8_t allowMinus;
  std::string start;
  std::string script;
  std::string result;
  int key;
  std::size_t refusals;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class TextEntryKinds : public ::testing::TestWithParam<EntryCase> {};

TEST_P(TextEntryKinds, EditsAsTheKindAllows) {
  const EntryCase c = GetParam();
  auto run = RunHeadless(c.script, [&c](Probe& probe) {
    TextEntryBox box = TextEntryBox::Place(100, 100, 20, 30);
    char text[32] = {};
    // EnterText edits this buffer in place, so a `start` may have at most 31 characters and its
    // terminator.
    std::strcpy(text, c.start.c_str());
    const int mouse = widget_test::MouseCounter();
    probe.Equal(static_cast<int>(EnterText(box, c.kind, text, c.allowMinus)), c.key, "ending key");
    probe.Equal(std::string(text), c.result, "text");
    // The counter is read before and after the entry: whatever the entry does to the mouse it must
    // undo before it returns, whichever key ended it.
    probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // Each refused key leaves one such tone in the trace, so counting the tones counts the refusals.
  EXPECT_EQ(widget_test::TraceLines(run.trace, "tone 100 30").size(), c.refusals) << run.trace;
}

// EditingKeys, traced: End and Backspace make "abcd" into "abc", Home and Del leave "bc", Right
// steps over the b, and X goes in to give "bXc". In "0a5.5.1" the leading 0, the a and the second
// point are refused, which leaves "5.51" and three tones. The third decimal of "12.345" is dropped
// without a tone, hence 0 refusals there.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEntryKinds,
    ::testing::Values(
        EntryCase{"CapitalisesAfterABlank", 1, 0, "", "text hello world\nkey Enter\n", "hello World", 13, 0},
        EntryCase{"RefusesALeadingBlank", 1, 0, "", "key Space\ntext ab\nkey Enter\n", "ab", 13, 1},
        EntryCase{"RefusesPastTheBrace", 1, 0, "", "text a|b~{\nkey Enter\n", "ab{", 13, 2},
        EntryCase{"EscEnds", 1, 0, "", "text ab\nkey Esc\n", "ab", 27, 0},
        EntryCase{"EditingKeys", 1, 0, "abcd",
                  "key End\nkey Backspace\nkey Home\nkey Del\nkey Right\nkey X\nkey Enter\n", "bXc", 13, 0},
        EntryCase{"RefusesMovesPastTheEnds", 1, 0, "a",
                  "key Left\nkey Backspace\nkey End\nkey Right\nkey Del\nkey Enter\n", "a", 13, 4},
        EntryCase{"NumberCutAfterTwoDecimals", 0, 0, "", "text 12.345\nkey Enter\n", "12.34", 13, 0},
        EntryCase{"NumberRefusesLeadingZeroLettersAndASecondPoint", 0, 0, "", "text 0a5.5.1\nkey Enter\n", "5.51", 13,
                  3},
        EntryCase{"NumberTakesMinusFirstWhenAllowed", 0, 1, "", "text -5-\nkey Enter\n", "-5", 13, 1},
        EntryCase{"NumberRefusesMinusOtherwise", 0, 0, "", "text -5\nkey Enter\n", "5", 13, 1},
        EntryCase{"PasswordWithoutDelOrEnter", 6, 0, "", "text pw\nkey Home\nkey Del\nkey Enter\nkey Esc\n", "pw", 27,
                  2},
        EntryCase{"DateWithoutDel", 4, 0, "01-04-03", "key Del\nkey Esc\n", "01-04-03", 27, 1}),
    [](const auto& testInfo) { return testInfo.param.name; });

// An empty box at (100, 100) of `width` cells, typed into by the script.
widget_test::RunResult RunEntry(const std::string& script, decltype(kEntryText) kind, int width) {
  return RunHeadless(script, [kind, width](Probe&) {
    TextEntryBox box = TextEntryBox::Place(100, 100, static_cast<int16_t>(width), 20);
    char text[20] = {};
    EnterText(box, kind, text, 0);
  });
}

TEST(TextEntry, ShowsTheVisibleWindowOfALongText) {
  auto run = RunEntry("text abcdefgh\nkey Home\nkey Enter\n", kEntryText, 5);
  ASSERT_EQ(run.status, 0);
  // Written from one cell right of x1 at y1 + 5, in yellow.
  const auto texts = widget_test::DrawnTexts(run.trace);
  // This has to stop the test, because with fewer than two texts the index size() - 2 below would
  // wrap round.
  ASSERT_GE(texts.size(), 2u);
  // Five cells show only four characters here, as the cursor takes the fifth.
  EXPECT_EQ(texts[texts.size() - 2].text, "efgh");  // the cursor after the last character
  EXPECT_EQ(texts.back().text, "abcde");            // Home scrolls back
  EXPECT_EQ(texts.back().x, 108);
  EXPECT_EQ(texts.back().y, 105);
  EXPECT_EQ(texts.back().colour, 14);
}

TEST(TextEntry, PasswordShowsStars) {
  // The script ends with Esc because the password case in the table has Enter refused instead of
  // ending the entry.
  auto run = RunEntry("text abc\nkey Esc\n", kEntryPassword, 10);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(widget_test::DrawnTexts(run.trace).back().text, "***");
  // The typed text may appear nowhere in the trace, not just be absent from the last drawing.
  EXPECT_EQ(run.trace.find("abc"), std::string::npos);
}

TEST(TextEntry, CursorBlinksAndComesBack) {
  auto run = RunHeadless("text ab\nwait 3.5\nkey Enter\n", [](Probe& probe) {
    TextEntryBox box = TextEntryBox::Place(100, 100, 10, 20);
    char text[20] = {};
    EnterText(box, kEntryText, text, 0);
    // The cursor cell is blue again, none of it left green.
    for (int y = 110; y < 113; ++y) {
      // The cursor stands after two characters: 100, plus one cell of 8 for the margin, plus 2 *
      // 8, gives x = 124, and the cell ends before 132.
      for (int x = 124; x < 132; ++x) probe.Equal(gfx::GetPixel(x, y), 1, "cursor cell");
    }
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(TextEntry, BoxShorterThanItsWindowIsReported) {
  // The first Enter goes to the error report and does not end the entry, which is why "12" can
  // still be typed after it.
  auto run = RunHeadless("key Enter\ntext 12\nkey Enter\n", [](Probe& probe) {
    // The window is 10 cells wide but the length given is only 4, and that mismatch brings up the
    // report.
    TextEntryBox box = TextEntryBox::Place(100, 100, 10, 4);
    char text[8] = {};
    probe.Equal(static_cast<int>(EnterText(box, kEntryText, text, 0)), 13, "ending key");
    probe.Equal(std::string(text), std::string("12"), "text");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(widget_test::HasText(run.trace, 208, 208, 8, "Input-Box Error")) << run.trace;
}

TEST(TextEntry, NumberEntryGoesThroughItsText) {
  // End moves the cursor behind the 42, so the 7 is appended and the value becomes 427.
  auto run = RunHeadless("key End\nkey 7\nkey Enter\n", [](Probe& probe) {
    TextEntryBox box = TextEntryBox::Place(100, 100, 10, 12);
    int32_t value = 42;
    probe.Equal(static_cast<int>(EnterNumber(box, value, 0)), 13, "ending key");
    probe.Equal(value, 427, "value");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
