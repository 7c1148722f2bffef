// Recolouring inside a half-open rectangle, in both argument orders.
#include "common/screen_rects.h"

#include <gtest/gtest.h>

#include "tests/support/headless_run.h"

using namespace common;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

TEST(RecolourRect, ChangesOnlyTheOldColourInsideTheHalfOpenRectangle) {
  auto run = RunHeadless("", [](Probe& probe) {
    for (int y = 0; y < 40; ++y) {
      // A checkerboard puts both colours inside and outside the rectangle, so a wrong edge or a
      // wrong colour test shows.
      for (int x = 0; x < 40; ++x) gfx::PutPixel(x, y, (x + y) % 2 ? 1 : 4);
    }
    // The new colour comes before the old one here: 1 becomes 2. ReplaceColourInRect below takes
    // the old one first.
    RecolourRect(10, 10, 20, 20, 2, 1);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
        const int original = (x + y) % 2 ? 1 : 4;
        const int expected = inside && original == 1 ? 2 : original;
        if (gfx::GetPixel(x, y) != expected) {
          probe.Check(false, "pixel " + std::to_string(x) + "," + std::to_string(y));
          // Stops at the first wrong pixel, which keeps one fault from filling the report.
          return;
        }
      }
    }
    // Pixel (10, 10) does hold the old colour 4, so only the empty width keeps it unchanged.
    ReplaceColourInRect(10, 10, 10, 20, 4, 9);
    probe.Equal(gfx::GetPixel(10, 10), 4, "x1 = x2 changes nothing");
    ReplaceColourInRect(10, 10, 20, 20, 2, 1);
    probe.Equal(gfx::GetPixel(11, 10), 1, "from before to");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
