#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "tests/platform/headless_machine.h"

namespace {

class MouseDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    platformtest::StartHeadlessMachine();
    // Has to come before the reset below, which is not answered without a driver.
    pc::Get().mouseInstalled = 1;
    gfx::OpenGraphics();
    mouse::SetButton(0, false);
    mouse::SetButton(1, false);
    Call(0);
  }
  // One test removes the driver, and the flag would otherwise stay cleared in the shared machine.
  void TearDown() override { pc::Get().mouseInstalled = 1; }
  static mouse::Registers Call(uint16_t function, uint16_t bx = 0) {
    mouse::Registers regs{};
    regs.ax = function;
    regs.bx = bx;
    mouse::Interrupt(regs);
    return regs;
  }
};

TEST_F(MouseDriver, ResetAnswersTwoButtonsAndHidesThePointerAtTheCentre) {
  // Shows the pointer first, so that the reset has something to hide.
  Call(1);
  mouse::MoveTo(10, 10);
  mouse::Registers r = Call(0);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(pc::Get().mouseShowCounter, -1);
  r = Call(3);
  EXPECT_EQ(r.cx, 320);
  EXPECT_EQ(r.dx, 240);
}

TEST_F(MouseDriver, ShowIsCappedAtVisibleAndHideNests) {
  const struct {
    uint16_t function;
    // The pointer is visible at 0 and hidden below it. A second show does not go above 0, but two
    // hides need two shows.
    int counter;
  } steps[] = {{1, 0}, {1, 0}, {2, -1}, {2, -2}, {1, -1}, {1, 0}};
  for (const auto& s : steps) {
    Call(s.function);
    EXPECT_EQ(pc::Get().mouseShowCounter, s.counter) << "after function " << s.function;
  }
}

TEST_F(MouseDriver, StateReportsButtonsAndPositionClippedToTheScreen) {
  mouse::MoveTo(700, -5);
  mouse::SetButton(1, true);
  mouse::Registers r = Call(3);
  // The buttons are bits: left is 1, right is 2.
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.cx, 639);
  EXPECT_EQ(r.dx, 0);
}

TEST_F(MouseDriver, PressAndReleaseCountsAreClearedByTheirQuery) {
  mouse::MoveTo(100, 50);
  mouse::SetButton(0, true);
  mouse::SetButton(0, false);
  mouse::MoveTo(200, 60);
  mouse::SetButton(0, true);
  mouse::Registers r = Call(5, 0);
  EXPECT_EQ(r.ax, 1);  // the left button is down now
  // Two presses since the reset, with the position of the latest one.
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.cx, 200);
  EXPECT_EQ(r.dx, 60);
  EXPECT_EQ(Call(5, 0).bx, 0);
  r = Call(6, 0);
  EXPECT_EQ(r.bx, 1);
  // The place of the release, not where the pointer is now.
  EXPECT_EQ(r.cx, 100);
  EXPECT_EQ(r.dx, 50);
  EXPECT_EQ(Call(6, 0).bx, 0);
  EXPECT_EQ(Call(5, 1).bx, 0);  // the right button was never pressed
}

TEST_F(MouseDriver, TextModeCountsEightUnitsACell) {
  gfx::CloseGraphics();
  // column 11, row 6 of the 8 x 16 text screen
  mouse::MoveTo(10 * 8 + 3, 5 * 16 + 7);
  mouse::Registers r = Call(3);
  // Pixel (83, 87) lies in cell column 10 and row 5, counted from 0. Both are multiplied by 8,
  // though a cell is 16 pixels high.
  EXPECT_EQ(r.cx, 80);
  EXPECT_EQ(r.dx, 40);
}

TEST_F(MouseDriver, WithoutADriverTheRegistersKeepWhatWasLoaded) {
  pc::Get().mouseInstalled = 0;
  mouse::Registers r = Call(0, 7);
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(r.bx, 7);
}

}  // namespace

namespace {

// The window's machine, for the polls that sleep as the window's do.
class WindowPolls : public MouseDriver {
 protected:
  void SetUp() override {
    MouseDriver::SetUp();
    pc::Get().frontEnd = pc::FrontEnd::Window;
  }
  void TearDown() override {
    pc::Get().frontEnd = pc::FrontEnd::Headless;
    MouseDriver::TearDown();
  }
};

// A click pressed and let go between two looks of the program: its next
// round (a keyboard poll, then a state query from each button of a panel)
// finds the button down, the round after it finds it up; the press is
// counted once.
TEST_F(WindowPolls, AClickShorterThanAPollIsShownDownForOneRound) {
  mouse::MoveTo(100, 50);
  pc::IdlePoll(pc::IdleSource::Keyboard);
  mouse::SetButton(0, true, true);
  mouse::SetButton(0, false, true);
  for (int look = 0; look < 3; ++look) {
    mouse::Registers r = Call(3);
    EXPECT_EQ(r.bx, 1) << "look " << look;
    EXPECT_EQ(r.cx, 100);
  }
  pc::IdlePoll(pc::IdleSource::Keyboard);  // the round ends with the program's sleep
  EXPECT_EQ(Call(3).bx, 0);
  EXPECT_EQ(Call(5, 0).bx, 1);
  EXPECT_EQ(Call(6, 0).bx, 1);
}

TEST_F(WindowPolls, OnlyTheWindowsClicksAndOnlyFreshOnesAreKept) {
  // The scripts' presses keep the driver's plain state.
  mouse::SetButton(0, true);
  mouse::SetButton(0, false);
  EXPECT_EQ(Call(3).bx, 0);
  // A click made while no program looked, half a second ago, presses no
  // button of a later screen; nor does one from before a reset.
  mouse::SetButton(1, true, true);
  mouse::SetButton(1, false, true);
  pc::Get().pressSeen_ms -= 600;
  EXPECT_EQ(Call(3).bx, 0);
  mouse::SetButton(0, true, true);
  mouse::SetButton(0, false, true);
  Call(0);
  EXPECT_EQ(Call(3).bx, 0);
  // A button still held is down, as always.
  mouse::SetButton(0, true, true);
  pc::IdlePoll(pc::IdleSource::Keyboard);
  EXPECT_EQ(Call(3).bx, 1);
}

}  // namespace
