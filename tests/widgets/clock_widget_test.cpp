// The clock: one redraw a second, none while the status panel is dirty, and
// the daily alarm that rings only when a wait passes its minute's second 0.
#include "widgets/clock_widget.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/idle_time.h"
#include "platform/clock.h"
#include "platform/kbd.h"
#include "tests/support/headless_run.h"
#include "widgets/ask_yes_no.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// Lets virtual time run on (empty polls) until the next whole second.
void WaitForNextSecond() {
  // KeyWaiting in the loop is what moves the virtual clock on; comparing Now_s alone would spin
  // for good.
  const int32_t start = Now_s();
  while (Now_s() == start) kbd::KeyWaiting();
}

// The times the clock at (x, y) drew, in order.
std::vector<std::string> DrawnTimes(const std::string& trace, int x, int y) {
  std::vector<std::string> times;
  for (const auto& t : widget_test::DrawnTexts(trace)) {
    // The clock at (100, 100) writes its time at (116, 115). The day name is in colour 1 too, but
    // at (100, 102), so it is the position that keeps it out.
    if (t.x == x + 16 && t.y == y + 15 && t.colour == 1) times.push_back(t.text);
  }
  return times;
}

TEST(ClockWidget, RedrawsOnlyOnceWithinOneSecond) {
  auto run = RunHeadless("wait 30\n", [](Probe& probe) {
    screenDirty = 0;
    ClockWidget clock;
    ClockWidget::Create(&clock, 100, 100);
    probe.Equal(static_cast<int>(clock.alarmHour), 23, "alarm hour");
    probe.Equal(static_cast<int>(clock.alarmMinute), 30, "alarm minute");
    // Create already counts as this second's turn. A draw here would put 10:00:00 at the head of
    // the list compared below.
    clock.Update();  // the second it was made in: nothing
    WaitForNextSecond();
    clock.Update();
    // The second call falls in the same second and must add no draw; the list below would
    // otherwise hold 10:00:01 twice.
    clock.Update();
    const clk::DateTime now = clk::Now();
    char expected[10];
    std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    probe.Equal(std::string(clock.text), std::string(expected), "clock text");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(DrawnTimes(run.trace, 100, 100), std::vector<std::string>{"10:00:01"});
  // 2025-04-15 is a Tuesday.
  EXPECT_TRUE(widget_test::HasText(run.trace, 100, 102, 1, "Tuesday")) << run.trace;
}

TEST(ClockWidget, DrawsOnADarkGreyFaceAndKeepsTheDrawingColour) {
  auto run = RunHeadless("wait 30\n", [](Probe& probe) {
    screenDirty = 0;
    gfx::ClearDevice();
    ClockWidget clock;
    ClockWidget::Create(&clock, 100, 100);
    // Set after Create, so it is Update that has to keep this colour in savedColour and put it
    // back after drawing the face.
    gfx::SetColour(4);
    const int mouse = widget_test::MouseCounter();
    WaitForNextSecond();
    clock.Update();
    probe.Equal(gfx::GetColour(), 4, "drawing colour after the update");
    probe.Equal(static_cast<int>(clock.savedColour), 4, "saved colour");
    probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
    // The face is (x, y)-(x + 80, y + 25).
    probe.Equal(gfx::GetPixel(100, 100), 8, "face top left");
    // The far corner belongs to the face: 100 + 80 = 180 and 100 + 25 = 125, so column 181 and row
    // 126 are the first ones outside.
    probe.Equal(gfx::GetPixel(180, 125), 8, "face bottom right");
    probe.Equal(gfx::GetPixel(181, 125), 0, "right of the face");
    probe.Equal(gfx::GetPixel(180, 126), 0, "below the face");
    probe.Equal(std::string(widgetState.clockDayText), std::string("Tuesday"), "day text");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(ClockWidget, KeepsTimeButDoesNotDrawWhileTheScreenIsDirty) {
  auto run = RunHeadless("wait 30\n", [](Probe& probe) {
    screenDirty = 1;
    ClockWidget clock;
    ClockWidget::Create(&clock, 100, 100);
    const auto before = widget_test::GrabScreen();
    WaitForNextSecond();
    clock.Update();
    probe.Equal(std::string(clock.text), std::string("10:00:01"), "clock text");
    widget_test::ExpectScreenPutBack(probe, before);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(DrawnTimes(run.trace, 100, 100).empty());
}

TEST(ClockWidget, RunsOnceASecondDuringAWait) {
  auto run = RunHeadless("wait 3.5\nkey n\n", [](Probe&) {
    screenDirty = 0;
    // AskYesNo gets no clock as an argument; its wait works on the shared screenClock, so that is
    // the object to set up. In 3.5 seconds it passes 10:00:01, :02 and :03, and the key comes
    // before :04.
    ClockWidget::Create(&screenClock, 546, 36);
    AskYesNo("    Quit Y/N", 190, 200, 450, 280, 7, 11);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(DrawnTimes(run.trace, 546, 36), (std::vector<std::string>{"10:00:01", "10:00:02", "10:00:03"}));
}

struct AlarmCase {
  std::string name;
  std::string start;
  bool rings;
};

void PrintTo(const AlarmCase& c, std::ostream* os) { *os << c.name; }

class ClockAlarm : public ::testing::TestWithParam<AlarmCase> {};

TEST_P(ClockAlarm, RingsOnlyWhenTheWaitPassesItsMinute) {
  // The ringing case has one more box to close. An Enter sent without that box would go to the
  // question instead.
  const bool rings = GetParam().rings;
  // The alarm box takes Enter; the question then takes n.
  std::string script = "time " + GetParam().start + "\nwait 3\n" + (rings ? "key Enter\n" : "") + "key n\n";
  auto run = RunHeadless(script, [](Probe& probe) {
    // With the panel dirty the clock does not redraw, yet the alarm must still ring.
    screenDirty = 1;
    ClockWidget::Create(&screenClock, 546, 36);
    const auto [before, mouse] = widget_test::PaintAndGrab();
    AskYesNo("    Quit Y/N", 190, 200, 450, 280, 7, 11);
    widget_test::ExpectScreenPutBack(probe, before, mouse);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const bool shown = widget_test::TextOnRow(run.trace, 208, 6).find("It is 23-30!") != std::string::npos;
  EXPECT_EQ(shown, rings) << run.trace;
  // Exactly one tone: the alarm must not ring again in the later polls of the same minute.
  EXPECT_EQ(widget_test::TraceLines(run.trace, "tone 100 30").size(), rings ? 1u : 0u) << run.trace;
}

// With the alarm at 23:30, a start at 23:29:58 and a wait of 3 seconds end at 23:30:01 and pass
// 23:30:00. A start at 23:30:01 is inside the minute but past its second 0, and 22:29:58 passes
// 22:30:00, where the minute fits and the hour does not.
INSTANTIATE_TEST_SUITE_P(Starts, ClockAlarm,
                         ::testing::Values(AlarmCase{"WaitPassesTheMinute", "2025-04-15 23:29:58", true},
                                           AlarmCase{"WaitStartsOneSecondLate", "2025-04-15 23:30:01", false},
                                           AlarmCase{"AnotherHour", "2025-04-15 22:29:58", false}),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
