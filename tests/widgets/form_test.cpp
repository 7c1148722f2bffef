// The form engine: moving back, quitting, the password's repetition, the
// closing question, Yes/No fields that end the pass, and the idle log-out.
#include "widgets/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/widgets/test_hooks.h"
#include "widgets/input_box.h"
#include "widgets/screen_state.h"

using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

struct Field {
  std::string label;
  uint8_t kind;
  std::string value = "";
};

struct FormCase {
  std::string name;
  std::vector<Field> fields;
  std::string script;
  // 1 when the closing question is answered yes, -1 when the form is quit or logged out.
  int result;
  // Compared as far as the list goes; an empty list checks no value.
  std::vector<std::string> values;
  uint8_t isSettings = 0;
  std::string shown = "";  // words the trace must hold
  bool asksQuit = false;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// Field i's box at (200, 100 + 30 i), nine characters wide.
int16_t RunFields(const FormCase& c, std::vector<std::string>& out) {
  std::vector<FormField> fields;
  for (std::size_t i = 0; i < c.fields.size(); ++i) {
    // The label is a bare pointer into c.fields, so c has to outlive the form. A date gets a
    // maxLength of ten, the length of 01-04-2003; the other kinds get nine.
    FormField field{.label = c.fields[i].label.c_str(),
                    .maxLength = static_cast<int16_t>(c.fields[i].kind == kDateInput ? 10 : 9),
                    .visibleWidth = 9,
                    .x = 200,
                    .y = static_cast<int16_t>(100 + 30 * i),
                    .kind = c.fields[i].kind};
    std::snprintf(field.value, kFormValueSize, "%s", c.fields[i].value.c_str());
    fields.push_back(field);
  }
  const int16_t r = RunForm(fields, {.isSettings = c.isSettings});
  // Copied out whatever the result, since a quit leaves the typed text in the fields and some
  // cases check it.
  for (const FormField& field : fields) out.push_back(field.value);
  return r;
}

std::string DrawnWords(const std::string& trace) {
  std::string words;
  // Boxes draw a message word by word, and fields draw typed characters one at a time. A space
  // follows texts of two or more characters, so "Password", "Don't" and "Match" join to a phrase
  // that can be searched, while single letters close up into the typed word.
  for (const auto& t : widget_test::DrawnTexts(trace)) words += t.text + (t.text.size() > 1 ? " " : "");
  return words;
}

class Forms : public ::testing::TestWithParam<FormCase> {};

TEST_P(Forms, EditsTheFieldsInPlace) {
  const FormCase c = GetParam();
  auto run = RunHeadless(c.script, [&c](Probe& probe) {
    screenDirty = 1;
    std::vector<std::string> values;
    probe.Equal(RunFields(c, values), c.result, "result");
    for (std::size_t i = 0; i < c.values.size() && i < values.size(); ++i) {
      probe.Equal(values[i], c.values[i], "value " + std::to_string(i));
    }
    // A form that ends too early leaves keys unread and fails here; one that asks for more keys
    // than the script has shows in the run's status.
    probe.Check(pc::ScriptUsedUp(), "ended before the last key");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  if (!c.shown.empty()) {
    EXPECT_NE(DrawnWords(run.trace).find(c.shown), std::string::npos) << c.shown << "\n" << run.trace;
  }
  // Compared with asksQuit in both directions, so a quit question that appears uncalled-for fails
  // too.
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 208, 6) == "    Quit Y/N", c.asksQuit);
}

const std::vector<Field> kTwoTexts = {{"Name", kTextInput}, {"City", kTextInput}};

// Typing overwrites at the caret and a field is entered at its first column, hence the End before
// a letter that is to be added. In UpGoesBack, ab is stored as Ab and x as X, then Up returns to
// the first field, End and c make Abc, and the last Enter passes City with its X kept. Answering n
// to the closing question starts at the first field again: End and z turn A into Az, and B stays
// as it was.
INSTANTIATE_TEST_SUITE_P(
    Moves, Forms,
    ::testing::Values(FormCase{"UpGoesBack",
                               kTwoTexts,
                               "text ab\nkey Enter\nkey x\nkey Up\nkey End\nkey c\nkey Enter\nkey Enter\nkey y\n",
                               1,
                               {"Abc", "X"}},
                      FormCase{"UpInTheFirstFieldRefused",
                               kTwoTexts,
                               "key Up\nkey a\nkey Enter\nkey b\nkey Enter\nkey y\n",
                               1,
                               {"A", "B"}},
                      FormCase{"EscAskedYesQuits", kTwoTexts, "key a\nkey Esc\nkey y\n", -1, {"A", ""}, 0, "", true},
                      FormCase{"EscAskedNoStaysInTheField",
                               kTwoTexts,
                               "key a\nkey Esc\nkey n\nkey End\nkey b\nkey Enter\nkey Enter\nkey y\n",
                               1,
                               {"Ab", ""},
                               0,
                               "",
                               true},
                      FormCase{
                          "AcceptNoStartsAgainWithTheValues",
                          kTwoTexts,
                          "key a\nkey Enter\nkey b\nkey Enter\nkey n\nkey End\nkey z\nkey Enter\nkey Enter\nkey y\n",
                          1,
                          {"Az", "B"}},
                      FormCase{"UnvisitedFieldShownEmptyButKept",
                               {{"Name", kTextInput, "Old"}, {"City", kTextInput, "Town"}},
                               "key Enter\nkey Enter\nkey y\n",
                               1,
                               {"Old", "Town"}}),
    [](const auto& testInfo) { return testInfo.param.name; });

const std::vector<Field> kPassword = {{"User", kTextInput}, {"Password", kPasswordInput}};

// The password is typed twice before the form goes on. After a mismatch the extra Enter closes the
// message and a single abc is enough, so the repeat alone is asked again and compared with the
// first entry. The same holds after Esc and n. Quitting from the repeat still leaves the first
// entry, abc, in the field.
INSTANTIATE_TEST_SUITE_P(
    Passwords, Forms,
    ::testing::Values(
        FormCase{"RepeatedPassword",
                 kPassword,
                 "key u\nkey Enter\ntext abc\nkey Enter\ntext abc\nkey Enter\nkey y\n",
                 1,
                 {"U", "abc"}},
        FormCase{"RepeatThatDiffersAskedAgain",
                 kPassword,
                 "key u\nkey Enter\ntext abc\nkey Enter\ntext abd\nkey Enter\nkey Enter\ntext abc\nkey Enter\nkey y\n",
                 1,
                 {"U", "abc"},
                 0,
                 "Password Don't Match"},
        FormCase{"EscInTheRepeatAsksToQuit",
                 kPassword,
                 "key u\nkey Enter\ntext abc\nkey Enter\nkey Esc\nkey y\n",
                 -1,
                 {"U", "abc"},
                 0,
                 "",
                 true},
        FormCase{"EscInTheRepeatAnsweredNo",
                 kPassword,
                 "key u\nkey Enter\ntext abc\nkey Enter\nkey Esc\nkey n\ntext abc\nkey Enter\nkey y\n",
                 1,
                 {"U", "abc"},
                 0,
                 "",
                 true}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Outside the settings form a No ends the pass: Down and Enter give N, the next key already
// answers the closing question, and User keeps its text unvisited. With isSettings set, the same N
// leads on to the next field, where x becomes X. The six Enters of the hint case walk through six
// empty fields so that the last one shows its text.
INSTANTIATE_TEST_SUITE_P(
    Choices, Forms,
    ::testing::Values(
        FormCase{"NoEndsThePass",
                 {{"Use Security", kYesNoInput}, {"User", kTextInput, "Keep"}},
                 "key Down\nkey Enter\nkey y\n",
                 1,
                 {"N", "Keep"}},
        FormCase{"YesGoesOn",
                 {{"Use Security", kYesNoInput}, {"User", kTextInput}},
                 "key Enter\nkey u\nkey Enter\nkey y\n",
                 1,
                 {"Y", "U"}},
        FormCase{"SettingsNoGoesOn",
                 {{"Beep", kYesNoInput}, {"Scale", kTextInput}},
                 "key Down\nkey Enter\nkey x\nkey Enter\nkey y\n",
                 1,
                 {"N", "X"},
                 1},
        FormCase{"SettingsHintOnTheSixthField",
                 {{"A", kTextInput},
                  {"B", kTextInput},
                  {"C", kTextInput},
                  {"D", kTextInput},
                  {"E", kTextInput},
                  {"Narration", kTextInput}},
                 "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey y\n",
                 1,
                 {},
                 1,
                 "You Can Use Vars"},
        FormCase{
            "DateFieldShowsItsForm", {{"Books From", kDateInput}}, "key Esc\nkey y\n", -1, {""}, 0, "dd-mm-yy", true}),
    [](const auto& testInfo) { return testInfo.param.name; });

// The idle log-out ends the form as a quit wherever it waits: in a field
// nothing is asked after it; in the form's own questions (they count idle
// time too) it ends the form as well, where without the check the form
// would wait for keys again (status 2).
struct IdleCase {
  FormCase form;
  // True when the time runs out in one of the form's own questions. The question is then in the
  // trace, so the check that none was drawn is left out.
  bool inAQuestion = false;
};

void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.form.name; }

class FormsIdleLogOut : public ::testing::TestWithParam<IdleCase> {};

TEST_P(FormsIdleLogOut, EndsTheFormWithoutAnotherQuestion) {
  const IdleCase& c = GetParam();
  auto run = RunHeadless(c.form.script, [&c](Probe& probe) {
    screenDirty = 1;
    // The limit is one minute and the scripts wait 70 seconds, so it runs out before the script
    // does.
    widget_test::logOutMinutes = 1;
    std::vector<std::string> values;
    probe.Equal(RunFields(c.form, values), -1, "result");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  if (!c.inAQuestion) {
    EXPECT_EQ(widget_test::TextOnRow(run.trace, 208, 6), "");
    EXPECT_EQ(DrawnWords(run.trace).find("Accept"), std::string::npos);
  }
}

// The keys before each wait bring the form to the place under test. For the password repeat, u and
// Enter fill User, abc and Enter give the first entry, and the wait falls into the second.
INSTANTIATE_TEST_SUITE_P(
    Waits, FormsIdleLogOut,
    ::testing::Values(
        IdleCase{{"InAText", kTwoTexts, "key a\nwait 70\n", -1, {"A", ""}}},
        IdleCase{
            {"InAYesNoList", {{"Use Security", kYesNoInput}, {"Name", kTextInput}}, "key Down\nwait 70\n", -1, {}}},
        IdleCase{{"InThePasswordRepeat", kPassword, "key u\nkey Enter\ntext abc\nkey Enter\nwait 70\n", -1, {}}},
        IdleCase{{"InTheAcceptQuestion", kTwoTexts, "key a\nkey Enter\nkey b\nkey Enter\nwait 70\n", -1, {"A", "B"}},
                 true},
        IdleCase{{"InTheQuitQuestion", kTwoTexts, "key Esc\nwait 70\n", -1, {"", ""}}, true}),
    [](const auto& testInfo) { return testInfo.param.form.name; });

}  // namespace
