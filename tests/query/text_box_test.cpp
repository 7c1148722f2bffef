/*
 * Drives the query's text box with scripted keys in a headless run and checks the value handed
 * back, the refusal tones and the drawn text. The table-driven suite covers the editing rules of
 * the number, date and text kinds; two single tests cover clipping and the error for a badly sized
 * box. Checks made through the probe inside the run come back in run.failures, so a test has to
 * look at that as well as at the status.
 */
#include "query/text_box.h"

#include <gtest/gtest.h>

#include "common/keys_mouse.h"
#include "tests/support/headless_run.h"

using namespace common;

namespace {

using query::TextBox;
using widget_test::Probe;
using widget_test::RunHeadless;

// One script line per key, with no waits between them.
std::string Keys(const std::vector<std::string>& names) {
  std::string script;
  for (const std::string& name : names) script += "key " + name + "\n";
  return script;
}

struct EditCase {
  const char* name;
  uint8_t kind;
  int16_t maxLength;
  std::vector<std::string> keys;
  // The key that ended the edit, Enter or Esc.
  int16_t result;
  std::string text;  // handed back
  // Compared with the number of tone lines in the trace, so a key dropped silently does not count.
  int refusals;      // 300 Hz tones
};

class TextBoxEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(TextBoxEditTest, EditsByItsKindsRules) {
  const EditCase c = GetParam();
  const auto run = RunHeadless(Keys(c.keys), [&](Probe& probe) {
    TextBox box;
    TextBox::Place(&box, 200, 100, 9, c.maxLength, "Value :", 1, 8);
    box.Draw("", -1, query::kFilledStyle, 0, 14);
    // A recognisable start value: after Esc the text must still be "old", so the case's own text
    // is compared only after Enter.
    std::string text = "old";
    const int16_t result = box.Edit(c.kind, text, 1);
    probe.Equal(result, c.result, "result");
    probe.Equal(text, c.result == kKeyEnter ? c.text : std::string("old"), "text");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(static_cast<int>(widget_test::TraceLines(run.trace, "tone 300").size()), c.refusals);
}

// A maximum length of 9 leaves room for eight characters, so the ninth digit sounds the tone. A
// third decimal is dropped without one: 1.234 gives "1.23". In the bad date digits, 4 is refused
// as the first day digit, 2 after the 3, and 3 as the first month digit; what remains is 31-04-03
// after three tones. The hyphens are never typed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextBoxEditTest,
    ::testing::Values(EditCase{"NumberOfEightCharacters",
                               query::kNumberBox,
                               9,
                               {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Enter"},
                               kKeyEnter,
                               "12345678",
                               1},
                      EditCase{"MinusOnlyFirst", query::kNumberBox, 9, {"-", "5", "-", "Enter"}, kKeyEnter, "-5", 1},
                      EditCase{"NoLeadingZero", query::kNumberBox, 9, {"0", "7", "0", "Enter"}, kKeyEnter, "70", 1},
                      EditCase{"NumberCutAfterTwoDecimals",
                               query::kNumberBox,
                               9,
                               {"1", ".", "2", "3", "4", "Enter"},
                               kKeyEnter,
                               "1.23",
                               0},
                      EditCase{"DateWithItsHyphens",
                               query::kDateBox,
                               9,
                               {"3", "1", "1", "2", "9", "9", "Enter"},
                               kKeyEnter,
                               "31-12-99",
                               0},
                      EditCase{"DateRefusesEnterBeforeItsEnd",
                               query::kDateBox,
                               9,
                               {"3", "1", "1", "2", "9", "Enter", "9", "Enter"},
                               kKeyEnter,
                               "31-12-99",
                               1},
                      EditCase{"DateRefusesBadDigits",
                               query::kDateBox,
                               9,
                               {"4", "3", "2", "1", "3", "0", "4", "0", "3", "Enter"},
                               kKeyEnter,
                               "31-04-03",
                               3},
                      EditCase{"BackspaceBlanksTheLastCharacter",
                               query::kNumberBox,
                               9,
                               {"1", "2", "Backspace", "3", "Enter"},
                               kKeyEnter,
                               "13",
                               0},
                      EditCase{"TextCapitalisesWords",
                               query::kTextBox,
                               20,
                               {"c", "a", "s", "h", "Space", "i", "n", "Enter"},
                               kKeyEnter,
                               "Cash In",
                               0},
                      EditCase{"EscLeavesTheTextAlone", query::kDateBox, 9, {"1", "5", "Esc"}, kKeyEsc, "", 0}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(QueryTextBox, PlainTextIsCutToTheVisibleWidth) {
  const auto run = RunHeadless("", [](Probe&) {
    TextBox box;
    // A width of 14 shows 13 characters, so the twenty letters end at M.
    TextBox::Place(&box, 100, 100, 14, 14, "", 0, 8);
    box.Draw("ABCDEFGHIJKLMNOPQRST", 0, query::kPlainStyle, 0, 14);
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(widget_test::HasText(run.trace, 108, 110, 14, "ABCDEFGHIJKLM"));
}

TEST(QueryTextBox, ANumberBoxNarrowerThanItsTextShowsTheInputBoxError) {
  // The first Enter is for the error message; 5 and the second Enter then go to the box, which
  // still works.
  const auto run = RunHeadless(Keys({"Enter", "5", "Enter"}), [](Probe& probe) {
    TextBox box;
    TextBox::Place(&box, 100, 100, 9, 4, "", 0, 8);
    // Starts at 0, so the 5 checked below can only come from the typed key.
    uint32_t value = 0;
    probe.Equal(box.EditNumber(query::kNumberBox, value), kKeyEnter, "result");
    probe.Equal(value, 5u, "value");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_NE(run.trace.find("Input-Box Error"), std::string::npos);
}

}  // namespace
