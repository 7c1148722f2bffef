// The children's panel: what it draws, and the screen it puts back.
#include "common/panel.h"

#include <gtest/gtest.h>

#include "tests/support/headless_run.h"

using namespace common;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

TEST(Panel, DrawnAndRestoredLeavesTheScreenAsBefore) {
  auto run = RunHeadless("", [](Probe& probe) {
    const auto [before, mouse] = widget_test::PaintAndGrab();
    Panel* panel = Panel::Create(nullptr, 100, 100, 300, 200);
    probe.Check(panel && panel->imageSaved == 1 && panel->image, "no saved image");
    gfx::SetColour(1);
    panel->Draw("Title", 7, 1, 1, 0);
    probe.Equal(gfx::GetPixel(100, 150), 8, "outer border");
    probe.Equal(gfx::GetPixel(102, 150), 8, "inner border");
    probe.Equal(gfx::GetPixel(150, 150), 7, "face");
    probe.Equal(gfx::GetPixel(101, 150), static_cast<int>(before[150 * 640 + 101]), "gap between the borders");
    panel->RestoreBackground();
    widget_test::ExpectScreenPutBack(probe, before);
    // The image stays: a second restore gives the same screen.
    panel->Draw("", 5, 0, 0, 0);
    panel->RestoreBackground();
    probe.Equal(widget_test::CountDifferences(before, widget_test::GrabScreen()), 0, "changed pixels again");
    probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
    panel->Destroy(1);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The title in the current colour, dark grey after the border.
  EXPECT_TRUE(widget_test::HasText(run.trace, 108, 108, 8, "Title"));
}

}  // namespace
