// The Yes/No box: its keys (and those it ignores), clicks, the focus moves,
// and a screen left as it was.
#include "widgets/ask_yes_no.h"

#include <gtest/gtest.h>

#include "common/idle_time.h"
#include "platform/machine.h"
#include "tests/support/headless_run.h"
#include "tests/widgets/test_hooks.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// The script plays keys and mouse moves to the box; the answer is 1 for Yes and 0 for No.
struct AnswerCase {
  std::string name;
  std::string script;
  int answer;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class AskYesNoAnswers : public ::testing::TestWithParam<AnswerCase> {};

// "    Quit Y/N" at (190, 200)-(450, 280): Yes at (215, 260)-(255, 272),
// No at (315, 260)-(350, 272).
TEST_P(AskYesNoAnswers, AnswersAndPutsTheScreenBack) {
  const int expected = GetParam().answer;
  auto run = RunHeadless(GetParam().script, [expected](Probe& probe) {
    screenDirty = 1;  // the clock stays off the screen
    // Taken before the box opens, since both the picture and the mouse state have to be the same
    // once it has closed.
    const auto [before, mouse] = widget_test::PaintAndGrab();
    const int answer = AskYesNo("    Quit Y/N", 190, 200, 450, 280, 7, 11);
    probe.Equal(answer, expected, "answer");
    widget_test::ExpectScreenPutBack(probe, before, mouse);
    // The answer alone is not enough: in IgnoresOtherKeys a box that took x for No would also
    // return 0, and only the keys left over would show it.
    probe.Check(pc::ScriptUsedUp(), "answered before the last key");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// Tab goes round, so two of them are back on Yes, while the arrows stop at the ends. ClickOnYes
// first moves the focus to No, so the click itself must decide. A press on No that is released at
// (400, 200), off the button, answers nothing and leaves the question to the y.
INSTANTIATE_TEST_SUITE_P(
    Keys, AskYesNoAnswers,
    ::testing::Values(AnswerCase{"UpperY", "key Y\n", 1}, AnswerCase{"LowerY", "key y\n", 1},
                      AnswerCase{"UpperN", "key N\n", 0}, AnswerCase{"LowerN", "key n\n", 0},
                      AnswerCase{"Esc", "key Esc\n", 0}, AnswerCase{"EnterOnYes", "key Enter\n", 1},
                      AnswerCase{"TabEnter", "key Tab\nkey Enter\n", 0},
                      AnswerCase{"TabTwiceEnter", "key Tab\nkey Tab\nkey Enter\n", 1},
                      AnswerCase{"RightEnter", "key Right\nkey Enter\n", 0},
                      AnswerCase{"RightStaysOnNo", "key Right\nkey Right\nkey Enter\n", 0},
                      AnswerCase{"LeftStaysOnYes", "key Left\nkey Enter\n", 1},
                      AnswerCase{"RightLeftEnter", "key Right\nkey Left\nkey Enter\n", 1},
                      AnswerCase{"IgnoresOtherKeys", "key x\nkey Up\nkey F1\nkey o\nkey Space\nkey n\n", 0},
                      AnswerCase{"ClickOnYes", "key Tab\n" + widget_test::Click(235, 266), 1},
                      AnswerCase{"ClickOnNo", widget_test::Click(332, 266), 0},
                      AnswerCase{"PressOnNoReleasedOutside", widget_test::Drag(332, 266, 400, 200) + "key y\n", 1}),
    [](const auto& testInfo) { return testInfo.param.name; });

// The idle time counts while the question waits: a question left open
// must not keep a company open past its log-out (answered No), and a key
// before the log-out minutes is answered.
struct IdleCase {
  std::string name;
  std::string script;
  int answer;
  // Also asks for the log-out call and for at least 60 counted seconds.
  bool loggedOut;
};

void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

class AskYesNoIdle : public ::testing::TestWithParam<IdleCase> {};

TEST_P(AskYesNoIdle, CountsIdleTime) {
  const IdleCase& c = GetParam();
  auto run = RunHeadless(c.script, [&c](Probe& probe) {
    screenDirty = 1;
    // One minute puts the limit at 60 seconds: a wait of 200 passes it before the y is reached, a
    // wait of 30 does not. The count is set to zero so that only the wait adds to it.
    widget_test::logOutMinutes = 1;
    idleSeconds = 0;
    probe.Equal(static_cast<int>(AskYesNo("    Quit Y/N", 190, 200, 450, 280, 7, 11)), c.answer, "answer");
    if (c.loggedOut) {
      probe.Check(widget_test::logOutCalls > 0, "log-out asked");
      probe.Check(idleSeconds >= 60, "idle seconds counted");
    }
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

INSTANTIATE_TEST_SUITE_P(Waits, AskYesNoIdle,
                         ::testing::Values(IdleCase{"AnswersNoAtTheLogOut", "wait 200\nkey y\n", 0, true},
                                           IdleCase{"AKeyBeforeTheLogOutMinutesIsAnswered", "wait 30\nkey y\n", 1,
                                                    false}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(AskYesNo, DrawsTextAndButtons) {
  // The picture is taken while the box waits, before n closes it, and the cleared screen keeps
  // anything else out of the comparison.
  auto run = RunHeadless("snap yes_no\nkey n\n", [](Probe&) {
    gfx::ClearDevice();
    AskYesNo("    Quit Y/N", 190, 200, 450, 280, 7, 11);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 208, 6), "    Quit Y/N");
  // Each label starts 5 right of and 2 below its button's corner: (215, 260) gives (220, 262), and
  // (315, 260) gives (320, 262).
  EXPECT_TRUE(widget_test::HasText(run.trace, 220, 262, 9, "Yes")) << run.trace;
  EXPECT_TRUE(widget_test::HasText(run.trace, 320, 262, 9, "No")) << run.trace;
  EXPECT_EQ(widget_test::CompareWithGolden(run, "yes_no"), "");
}

}  // namespace
