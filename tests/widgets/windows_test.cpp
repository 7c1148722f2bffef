// The framed, message and list windows: what opening draws and changes, and
// a screen put back exactly on closing.
#include <gtest/gtest.h>

#include "tests/support/headless_run.h"
#include "widgets/framed_window.h"

using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// The title is wider than the 50 pixels between x1 and x2, so opening must move x2 to 100 + width
// + 8 instead of keeping the requested 150. The title bar takes the top of the rectangle and
// pushes y1 from 100 to 115.
TEST(FramedWindow, TitledWindowGrowsForItsTitleAndCloses) {
  auto run = RunHeadless("", [](Probe& probe) {
    const auto [before, mouse] = widget_test::PaintAndGrab();
    FramedWindow window;
    FramedWindow::Create(&window, 100, 100, 150, 200);
    const char title[] = "A Title Wider Than The Window";
    window.SetTitle(0, 1, title, 1);
    window.Open(7);
    // Measured with the toolkit's own font inside the run, so the expected edge follows the font
    // rather than a fixed number.
    const int width = gfx::TextWidth(title);
    probe.Equal(static_cast<int>(window.x2), 100 + width + 8, "widened x2");
    probe.Equal(static_cast<int>(window.y1), 115, "y1 below the title bar");
    probe.Equal(gfx::GetPixel(101, 101), 1, "title bar");
    probe.Equal(gfx::GetPixel(100 + width + 8, 150), 6, "right frame at the new x2");
    // The 7 given to Open is the colour expected inside the frame.
    probe.Equal(gfx::GetPixel(120, 150), 7, "inside");
    window.Close();
    probe.Equal(static_cast<int>(window.y1), 100, "y1 back");
    // Passing the mouse value from before opening has it checked along with the pixels.
    widget_test::ExpectScreenPutBack(probe, before, mouse);
    window.Destroy(0);
  });
  // A nonzero status ends the test here, so the collected failures are compared only for a run
  // that finished.
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// A framed window that saves its background keeps four strips while open
// and puts the screen back exactly, however low and wherever it stands.
struct WindowCase {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters,
  // digits and underscores.
  std::string name;
  int x1, y1, x2, y2;
  const char* title;
  uint8_t titled;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in WindowCase's namespace;
// without it a failing case would print as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class FramedWindowSaves : public ::testing::TestWithParam<WindowCase> {};

TEST_P(FramedWindowSaves, FourStripsAndPutsThemBack) {
  auto run = RunHeadless("", [this](Probe& probe) {
    const WindowCase& c = GetParam();
    // A patterned screen shows up a strip put back at the wrong place, which a plain one would
    // hide.
    widget_test::PaintPattern();
    const auto before = widget_test::GrabScreen();
    FramedWindow window;
    FramedWindow::Create(&window, c.x1, c.y1, c.x2, c.y2);
    window.SetTitle(0, c.titled, c.title, 1);
    window.Open(7);
    // Looked at before Close, which sets the strip pointers back to null.
    for (uint8_t* strip : window.strips) probe.Check(strip != nullptr, "a strip is missing");
    window.Close();
    widget_test::ExpectScreenPutBack(probe, before);
    probe.Check(window.strips[0] == nullptr && !window.backgroundSaved, "strips kept after closing");
    window.Destroy(0);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// The small heights try the rounding of h = (y2 - y1 + 3) / 4: height 0 gives h = 0, heights 1 to
// 4 give 1, and height 7 gives 2.
INSTANTIATE_TEST_SUITE_P(
    Windows, FramedWindowSaves,
    ::testing::Values(WindowCase{"Height0", 50, 300, 200, 300, "", 0}, WindowCase{"Height1", 50, 300, 200, 301, "", 0},
                      WindowCase{"Height2", 50, 300, 200, 302, "", 0}, WindowCase{"Height3", 50, 300, 200, 303, "", 0},
                      WindowCase{"Height4", 50, 300, 200, 304, "", 0}, WindowCase{"Height7", 50, 300, 200, 307, "", 0},
                      // Its strips end at the screen's last row.
                      WindowCase{"AtTheBottomEdge", 500, 440, 639, 479, "Bottom", 1}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(FramedWindow, StripsCoverFourTimesHPlusFourRowsFromTheTop) {
  auto run = RunHeadless("", [](Probe& probe) {
    widget_test::PaintPattern();
    const auto before = widget_test::GrabScreen();
    // y2 - y1 = 10: h = 13 / 4 = 3, strips from 300, 304, 308 and 312, the
    // last to row 315, five rows below y2.
    FramedWindow window;
    FramedWindow::Create(&window, 50, 300, 200, 310);
    window.SetTitle(0, 0, "", 1);
    window.Open(7);
    // The exclusive or with 15 flips the low four bits, so each pixel surely differs from the one
    // grabbed. Rows 311 and 315 lie below y2 but inside the strips and must come back; row 316 is
    // the first one outside.
    for (int y : {311, 315, 316}) gfx::PutPixel(60, y, before[y * 640 + 60] ^ 15);
    // Row 305 is saved, but column 201 is one past x2 = 200, so this change must survive closing.
    gfx::PutPixel(201, 305, before[305 * 640 + 201] ^ 15);
    window.Close();
    probe.Equal(gfx::GetPixel(60, 311), static_cast<int>(before[311 * 640 + 60]), "row 311 put back");
    probe.Equal(gfx::GetPixel(60, 315), static_cast<int>(before[315 * 640 + 60]), "row 315 put back");
    probe.Equal(gfx::GetPixel(60, 316), before[316 * 640 + 60] ^ 15, "row 316 is not the window's");
    probe.Equal(gfx::GetPixel(201, 305), before[305 * 640 + 201] ^ 15, "column 201 is not the window's");
    window.Destroy(0);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(FramedWindow, WithoutSavingClosesToTheBackgroundColour) {
  auto run = RunHeadless("", [](Probe& probe) {
    widget_test::PaintPattern();
    FramedWindow window;
    FramedWindow::Create(&window, 10, 10, 60, 60);
    // The last argument, 0 here and 1 in the other tests, turns off saving the background.
    window.SetTitle(0, 1, "T", 0);
    window.Open(7);
    window.Close();
    for (int y = 10; y <= 60; ++y) {
      for (int x = 10; x <= 60; ++x) {
        if (gfx::GetPixel(x, y) != 3) {
          probe.Check(false, "not background at " + std::to_string(x) + "," + std::to_string(y));
          // One wrong pixel is enough; going on could report up to 51 x 51 of them.
          return;
        }
      }
    }
    // The pattern may hold colour 3 at one of these pixels by itself, so only both together count
    // as cleared.
    probe.Check(gfx::GetPixel(61, 61) != 3 || gfx::GetPixel(62, 61) != 3, "cleared past the window");
    window.Destroy(0);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// There is no call to Close: Destroy alone has to put the screen back. Destroy takes 1 for a
// window from Create(nullptr, ...) and 0 for one built in a local object.
TEST(MessageWindow, PlacesItsTextBelowTheTitleAndClosesOnDestroy) {
  auto run = RunHeadless("", [](Probe& probe) {
    widget_test::PaintPattern();
    const auto before = widget_test::GrabScreen();
    MessageWindow* window = MessageWindow::Create(nullptr, 200, 100, 400, 200);
    window->Open("Hello", "Note", 1, 1);
    probe.Equal(window->requestedY1, 100, "requested y1 kept");
    window->Destroy(1);
    widget_test::ExpectScreenPutBack(probe, before);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // Below a title bar the text starts at y1 + 18 + 8.
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 126, 6), "Hello");
  // The title is centred: the middle of 200 and 400 is 300, less half of four 8-pixel characters
  // gives 284.
  EXPECT_TRUE(widget_test::HasText(run.trace, 284, 104, 14, "Note")) << run.trace;
}

// Opening changes x2 and y1 of the frame, while the requested copies must still hold the four
// numbers given to Create.
TEST(ListWindow, KeepsTheRequestedRectangleWhileOpen) {
  auto run = RunHeadless("", [](Probe& probe) {
    widget_test::PaintPattern();
    const auto before = widget_test::GrabScreen();
    ListWindow* window = ListWindow::Create(nullptr, 300, 100, 320, 360);
    window->SetTitle(0, 1, "Accounts Info", 1);
    window->Open(7);
    probe.Check(window->x2 > 320u && window->y1 == 115u, "opening did not widen and move the frame");
    probe.Check(window->requestedX1 == 300u && window->requestedY1 == 100u && window->requestedX2 == 320u &&
                    window->requestedY2 == 360u,
                "requested rectangle changed");
    window->Close();
    window->Destroy(1);
    widget_test::ExpectScreenPutBack(probe, before);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
