// The message box and the "Not Enough Memory" box: the keys that close them
// (with the children's Ok box, which closes alike), the keys they ignore,
// the button's place and a screen left as it was.
#include "widgets/message_box.h"

#include <gtest/gtest.h>

#include "common/idle_time.h"
#include "common/ok_box.h"
#include "platform/machine.h"
#include "tests/support/headless_run.h"
#include "tests/widgets/test_hooks.h"
#include "widgets/clock_widget.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// acctmain's message box and the children's Ok box close alike: a row a
// box and a way to close it (or to be left open).
struct CloseCase {
  std::string name;
  void (*show)();
  std::string script;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

void ShowTheMessageBox() { ShowMessageBox("Account Exists", 200, 200, 450, 260); }
void ShowTheOkBox() { ShowOkBox("Input-Box Error", 200, 200, 450, 260); }

class BoxCloses : public ::testing::TestWithParam<CloseCase> {};

TEST_P(BoxCloses, LeavesTheScreenAndTheMouseAsTheyWere) {
  auto run = RunHeadless(GetParam().script, [this](Probe& probe) {
    const auto [before, mouse] = widget_test::PaintAndGrab();
    GetParam().show();
    widget_test::ExpectScreenPutBack(probe, before, mouse);
    probe.Check(pc::ScriptUsedUp(), "the box closed before the closing key");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BoxCloses,
    ::testing::Values(
        CloseCase{"MessageBoxUpperO", ShowTheMessageBox, "key O\n"},
        CloseCase{"MessageBoxLowerO", ShowTheMessageBox, "key o\n"},
        CloseCase{"MessageBoxEnter", ShowTheMessageBox, "key Enter\n"},
        CloseCase{"MessageBoxEsc", ShowTheMessageBox, "key Esc\n"},
        CloseCase{"MessageBoxClickOnOk", ShowTheMessageBox, widget_test::Click(325, 243)},
        // End's scan code is the code of 'O': it must not pass for one.
        CloseCase{"MessageBoxIgnoresOtherKeys", ShowTheMessageBox,
                  "key Up\nkey x\nkey End\nkey F1\nkey Space\nkey y\nkey Esc\n"},
        CloseCase{"MessageBoxIgnoresClickBesideOk", ShowTheMessageBox, widget_test::Click(300, 243) + "key Enter\n"},
        CloseCase{"OkBoxUpperO", ShowTheOkBox, "key O\n"}, CloseCase{"OkBoxLowerO", ShowTheOkBox, "key o\n"},
        CloseCase{"OkBoxEnter", ShowTheOkBox, "key Enter\n"}, CloseCase{"OkBoxEsc", ShowTheOkBox, "key Esc\n"},
        CloseCase{"OkBoxClick", ShowTheOkBox, widget_test::Click(325, 243)},
        CloseCase{"OkBoxIgnoresOthers", ShowTheOkBox, "key End\nkey x\nkey Down\nkey Enter\n"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(MessageBox, DrawsTextAndOkButtonWhereTheyBelong) {
  auto run = RunHeadless("snap message_box\nkey Enter\n", [](Probe& probe) {
    gfx::ClearDevice();
    const int colour = 12;
    gfx::SetColour(colour);
    gfx::SetFillStyle(gfx::FillPattern::Empty, 4);
    ShowMessageBox("Warning Account Exists.\r Accept it", 200, 200, 450, 260);
    probe.Equal(gfx::GetColour(), colour, "drawing colour after the box");
    probe.Check(gfx::GetFillSettings().pattern == gfx::FillPattern::Empty && gfx::GetFillSettings().colour == 4,
                "fill settings after the box");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The text in brown from (x1 + 8, y1 + 8), 16 pixels a line; the caption
  // at (x1 + 5, y1 + (y2 - y1) / 2 - 4) of the button (313, 236)-(337, 250).
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 208, 6), "Warning Account Exists.");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 224, 6), " Accept it");
  EXPECT_TRUE(widget_test::HasText(run.trace, 318, 239, 9, "Ok")) << run.trace;
  EXPECT_EQ(widget_test::CompareWithGolden(run, "message_box"), "");
}

TEST(MessageBox, NeitherTheClockNorTheIdleTimeRunsWhileItWaits) {
  auto run = RunHeadless("wait 3\nkey Enter\n", [](Probe& probe) {
    screenDirty = 0;
    ClockWidget::Create(&screenClock, 546, 36);
    widget_test::logOutMinutes = 1;
    idleSeconds = 0;
    ShowMessageBox("Account Exists", 200, 200, 450, 260);
    probe.Equal(widget_test::logOutCalls, 0, "log-out calls");
    probe.Equal(idleSeconds, 0, "idle seconds");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  for (const auto& t : widget_test::DrawnTexts(run.trace)) EXPECT_NE(t.y, 36 + 15) << "clock drawn: " << t.text;
}

TEST(MessageBox, NotEnoughMemoryShowsItsText) {
  auto run = RunHeadless("key Enter\n", [](Probe&) { ShowNotEnoughMemory(); });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 208, 6), "Not Enough Memory");
}

}  // namespace
