// The children's Ok box: the button's place and its face (the keys that
// close it and the screen put back: tests/widgets/message_box_test.cpp,
// beside the message box's).
#include "common/ok_box.h"

#include <gtest/gtest.h>

#include "tests/support/headless_run.h"

using namespace common;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

TEST(OkBox, ButtonSitsCentredAboveTheBottom) {
  auto run = RunHeadless("key Enter\n", [](Probe& probe) {
    gfx::ClearDevice();
    ShowOkBox("Input-Box Error", 200, 200, 450, 260);
    probe.Check(true, "");
  });
  ASSERT_EQ(run.status, 0);
  // The button (313, 236)-(337, 250): caption from x1 + 3, y1 + 7 - 4.
  EXPECT_TRUE(widget_test::HasText(run.trace, 316, 239, 9, "Ok")) << run.trace;
  EXPECT_TRUE(widget_test::HasText(run.trace, 208, 208, 8, "Input-Box Error")) << run.trace;
}

TEST(OkBox, ButtonFaceAndShadow) {
  auto run = RunHeadless("snap ok_box\nkey Enter\n", [](Probe&) {
    gfx::ClearDevice();
    ShowOkBox("Input-Box Error", 200, 200, 450, 260);
  });
  ASSERT_EQ(run.status, 0);
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(headless::ReadPng(run.folder + "/ok_box.png", w, h, pixels));
  auto at = [&](int x, int y) { return pixels[y * w + x]; };
  const uint32_t magenta = 0xAA00AA, grey = 0xAAAAAA;
  // Shadow lines (x1 + 1, y2 - 2)-(x2 - 1, y2 - 2) and (x2 - 2, y1 + 1)-(x2 - 2, y2 - 1).
  EXPECT_EQ(at(314, 248), magenta);
  EXPECT_EQ(at(336, 248), magenta);
  EXPECT_EQ(at(335, 237), magenta);
  EXPECT_EQ(at(313, 248), grey);
  EXPECT_EQ(at(337, 240), grey);
}

}  // namespace
