// The push button: both looks, the focus frame and its removal, the pressed
// look that is taken back, and the click test.
#include "common/push_button.h"

#include <gtest/gtest.h>

#include "common/idle_time.h"
#include "platform/machine.h"
#include "tests/support/headless_run.h"

using namespace common;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// A button at (100, 100)-(160, 114) drawn over a busy background, so that
// what it leaves behind shows.
void DrawButtonOverAPattern(PushButton& button, const char* caption) {
  widget_test::PaintPattern();
  PushButton::Create(&button, 100, 100, 160, 114, caption, 0, 0);
  button.Draw(11, 9);
}

int CountColour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += gfx::GetPixel(x, y) == colour;
  }
  return n;
}

TEST(PushButton, CreateFillsTheRecordAndCutsTheCaption) {
  // Passing nullptr makes Create supply the storage, which the test gives up with Destroy; the
  // other tests pass a button of their own on the stack. The caption is cut to its first 14
  // characters, so the expected text ends in a blank.
  PushButton* button = PushButton::Create(nullptr, 10, 20, 60, 32, "A caption far too long", 1, 0);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->x1, 10u);
  EXPECT_EQ(button->y1, 20u);
  EXPECT_EQ(button->x2, 60u);
  EXPECT_EQ(button->y2, 32u);
  EXPECT_EQ(button->focused, 1u);
  EXPECT_EQ(button->built, 1u);
  EXPECT_EQ(button->disabled, 0u);
  EXPECT_STREQ(button->caption, "A caption far ");
  button->Destroy(1);
  PushButton storage;
  EXPECT_EQ(PushButton::Allocate(&storage), &storage);
}

TEST(PushButton, FocusFrameIsDottedAndUnfocusCoversIt) {
  auto run = RunHeadless("", [](Probe& probe) {
    gfx::ClearDevice();
    // Compared again at the end, so that drawing which hides the pointer without showing it again
    // is caught.
    const int mouse = widget_test::MouseCounter();
    PushButton button;
    PushButton::Create(&button, 100, 100, 160, 114, "Yes", 1, 0);
    button.Draw(11, 9);
    const int frame = CountColour(95, 95, 165, 119, 11);
    // The frame's line is three pixels thick, so it reaches from x1 - 3 = 97 to x2 + 3 = 163
    // across and from 97 to 117 down. The outer count over 95 to 165 must find no pixel more than
    // this inner one.
    const int solid = CountColour(97, 97, 163, 117, 11);
    probe.Check(frame > 0, "no focus frame");
    // A solid frame would fill at least 2 * (63 + 15) * 3 = 468 pixels, from two runs of 63 and
    // two of 15 in a line three pixels thick; fewer means gaps.
    probe.Check(frame < 2 * (63 + 15) * 3, "the frame is not dotted");
    probe.Equal(frame, solid, "frame pixels outside the thick line's footprint");
    probe.Equal(gfx::GetLineSettings().style == gfx::LineStyle::Solid, true, "line style back to solid");
    probe.Equal(gfx::GetPixel(101, 112), 5, "shadow along the bottom");
    probe.Equal(gfx::GetPixel(160, 105), 5, "shadow along the right edge");
    button.Unfocus(7);
    // The area is wider than the frame on every side, so pixels left at its corners would be
    // counted too.
    probe.Equal(CountColour(90, 90, 170, 124, 11), 0, "focus colour left after Unfocus");
    probe.Equal(static_cast<int>(button.focused), 0, "focused bit");
    button.Focus(11);
    probe.Check(CountColour(90, 90, 170, 124, 11) > 0 && button.focused, "Focus draws the frame");
    probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(widget_test::HasText(run.trace, 105, 103, 9, "Yes"));
}

TEST(PushButton, CentredCaptionAndTheLongCaptionFromTheLeft) {
  auto run = RunHeadless("", [](Probe&) {
    PushButton ok, wide;
    // s = 24 - 8 - 16 = 0: x = x1 + 3.
    PushButton::Create(&ok, 313, 236, 337, 250, "Ok", 0, 0);
    ok.DrawCentred(11, 9, 7);
    // s = 100 - 8 - 24 = 68: x = x1 + 3 + 34.
    PushButton::Create(&wide, 100, 300, 200, 314, "Add", 0, 0);
    wide.DrawCentred(11, 9, 7);
    PushButton tooLong;
    // Six letters need 48 pixels, so s = 30 - 8 - 48 = -26. A negative s is not halved into the
    // position; the caption starts at x1 + 3 = 103 instead of being pulled left of the button.
    PushButton::Create(&tooLong, 100, 400, 130, 414, "Cancel", 1, 0);
    tooLong.DrawCentred(11, 9, 7);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(widget_test::HasText(run.trace, 316, 239, 9, "Ok"));
  EXPECT_TRUE(widget_test::HasText(run.trace, 137, 303, 9, "Add"));
  EXPECT_TRUE(widget_test::HasText(run.trace, 103, 403, 9, "Cancel"));
}

TEST(PushButton, CentredFocusFrameStartsInsideOnTheLeft) {
  auto run = RunHeadless("", [](Probe& probe) {
    gfx::ClearDevice();
    PushButton button;
    PushButton::Create(&button, 100, 100, 160, 114, "Ok", 1, 0);
    button.DrawCentred(11, 9, 7);
    // The frame's left edge is x1 + 2 (a thick line over x1 + 1 to x1 + 3);
    // its right edge x2 + 2, its top y1 - 2.
    probe.Check(CountColour(101, 99, 103, 115, 11) > 0, "no left edge at x1 + 2");
    // Draw puts its frame outside the button on the left, from x1 - 3; here columns 95 to 100 must
    // stay free of the focus colour.
    probe.Equal(CountColour(95, 95, 100, 119, 11), 0, "focus colour left of x1 + 1");
    probe.Check(CountColour(161, 99, 163, 115, 11) > 0, "no right edge at x2 + 2");
    probe.Check(CountColour(104, 97, 158, 99, 11) > 0, "no top edge at y1 - 2");
    probe.Equal(gfx::GetLineSettings().style == gfx::LineStyle::Solid, true, "line style back to solid");
    // A thick or dotted line setting left behind would show in whatever lines are drawn next.
    probe.Equal(gfx::GetLineSettings().thickness, gfx::kNormalWidth, "line width back to normal");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(PushButton, PressedLookIsBlueAboveAndLeftWhiteBelowAndRight) {
  auto run = RunHeadless("", [](Probe& probe) {
    PushButton button;
    DrawButtonOverAPattern(button, "Yes");
    // Taken after the button is drawn, so the screen to be put back includes its unpressed face.
    const auto before = widget_test::GrabScreen();
    const int mouse = widget_test::MouseCounter();
    button.DrawPressed();
    probe.Check(button.image != nullptr, "no image saved under the pressed look");
    // Three blue rows along the top and three blue columns along the left.
    for (int a = 0; a < 3; ++a) {
      probe.Equal(gfx::GetPixel(130, 100 + a), 1, "top line " + std::to_string(a));
      probe.Equal(gfx::GetPixel(100 + a, 107), 1, "left line " + std::to_string(a));
    }
    probe.Equal(gfx::GetPixel(130, 103), 7, "face below the top lines");
    // The top line of row y1 + a runs to x2 - a; the white right edges
    // cover x2 and, below y1, x2 - 1.
    probe.Equal(gfx::GetPixel(158, 102), 1, "inner top line reaches x2 - 2");
    probe.Equal(gfx::GetPixel(159, 100), 1, "outer top line reaches x2 - 1");
    // White along the bottom (y2, y2 - 1) and the right (x2, x2 - 1).
    probe.Equal(gfx::GetPixel(130, 114), 15, "bottom line");
    probe.Equal(gfx::GetPixel(130, 113), 15, "inner bottom line");
    probe.Equal(gfx::GetPixel(160, 107), 15, "right line");
    probe.Equal(gfx::GetPixel(159, 107), 15, "inner right line");
    // The white right line lies over the blue top line, which would otherwise own this corner.
    probe.Equal(gfx::GetPixel(160, 100), 15, "right line over the top corner");
    probe.Equal(gfx::GetPixel(130, 115), static_cast<int>(before[115 * 640 + 130]), "below the button");
    // Puts the saved pixels back and clears image, so it must come before the screen is compared.
    button.ReleaseBackground();
    probe.Check(button.image == nullptr, "image kept after the release");
    widget_test::ExpectScreenPutBack(probe, before, mouse);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(PushButton, AClickInsideAnswersAndPutsTheFaceBack) {
  auto run = RunHeadless("time 2025-04-15 10:00:00\n" + widget_test::Click(130, 107), [](Probe& probe) {
    PushButton button;
    DrawButtonOverAPattern(button, "Yes");
    const auto before = widget_test::GrabScreen();
    const int mouse = widget_test::MouseCounter();
    idleStart = 0;
    int clicked = 0;
    // Each turn polls once; the limit of 1000 turns makes a lost click fail the test instead of
    // hanging it.
    for (int turn = 0; turn < 1000 && !clicked; ++turn) clicked = button.WasClicked();
    probe.Equal(clicked, 1, "clicked");
    // It was zero beforehand, so a positive value proves that the click set it; the one second
    // allows for the clock moving on between the click and this check.
    probe.Check(idleStart >= Now_s() - 1 && idleStart > 0, "idle start not taken at the click");
    widget_test::ExpectScreenPutBack(probe, before, mouse);
    probe.Check(button.image == nullptr, "pressed image kept");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(PushButton, PressInsideReleaseOutsideDoesNotCount) {
  auto run = RunHeadless(widget_test::Drag(130, 107, 300, 300) + "wait 1\n", [](Probe& probe) {
    PushButton button;
    DrawButtonOverAPattern(button, "No");
    const auto before = widget_test::GrabScreen();
    // A marker value: a press that is released outside must leave the idle start alone.
    idleStart = 77;
    // Answers are gathered with |=, so a 1 from any single poll would still be seen at the end.
    int clicked = 0;
    while (!pc::ScriptUsedUp()) clicked |= button.WasClicked();
    probe.Equal(clicked, 0, "clicked");
    probe.Equal(idleStart, 77, "idle start");
    widget_test::ExpectScreenPutBack(probe, before);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// x = 100 equals x1 while y = 107 lies well between 100 and 114, so the left edge alone decides
// the answer.
TEST(PushButton, EdgesAreNotInside) {
  // The test is strict: a press on the border is outside.
  auto run = RunHeadless(widget_test::Click(100, 107) + "wait 1\n", [](Probe& probe) {
    PushButton button;
    PushButton::Create(&button, 100, 100, 160, 114, "No", 0, 0);
    int clicked = 0;
    while (!pc::ScriptUsedUp()) clicked |= button.WasClicked();
    probe.Equal(clicked, 0, "clicked");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
