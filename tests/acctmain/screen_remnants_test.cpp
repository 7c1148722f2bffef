// What a screen leaves behind when it draws again or ends: the status
// panel's period over a longer one, the calculator's line after Esc, the
// menus after a master, the accounts' balance label, and the title picture
// beside the screens' yellow titles.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fima/bitmap_file.h"
#include "platform/headless/snapshot.h"
#include "tests/acctmain/screens.h"
#include "tests/support/temp_folder.h"

namespace {

using fixture::AcctmainRun;
using fixture::RetypeScript;

// The EGA colours as the snapshots show them (0 in the background colour, 3).
uint32_t Rgb(int colour) {
  static const uint32_t kPalette[16] = {0x00AAAA, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kPalette[colour & 15];
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Pixels of the rectangle (corners included) not in the background colour.
  int Drawn(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += At(x, y) != Rgb(0);
    return n;
  }
  // Pixels that differ from another picture, the clock's field left out.
  // The menus' title trail is drawn in the colour the drawing before it
  // left: above the windows only what is drawn counts, not its colour.
  int DiffersFrom(const Picture& other) const {
    int n = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (x >= 540 && y <= 83) continue;
        if (x >= 300 && x <= 500 && y >= 84 && y < 128) {
          n += (At(x, y) != Rgb(0)) != (other.At(x, y) != Rgb(0));
        } else {
          n += At(x, y) != other.At(x, y);
        }
      }
    }
    return n;
  }
};

Picture Snapshot(const AcctmainRun& run, const std::string& name) {
  Picture picture;
  EXPECT_TRUE(headless::ReadPng(run.Picture(name), picture.width, picture.height, picture.pixels)) << name;
  if (picture.pixels.size() != 640u * 480u) picture = {640, 480, std::vector<uint32_t>(640 * 480, 0)};
  return picture;
}

class ScreenRemnants : public acctmain_test::OneCompany {};

// "Period: 10-12-2024 - 31-12-2024" reaches x 264, past the Part's clear at
// x 250; the shorter period drawn after it leaves nothing of it.
TEST_F(ScreenRemnants, AShorterPeriodCoversALongerOne) {
  auto period = [](const std::string& start, const std::string& end) {
    return "key F5\nwait 1\n" + RetypeScript(start, 10) + "wait 1\n" + RetypeScript(end, 10) + "wait 2\n";
  };
  const AcctmainRun run =
      RunOpen(period("10-12-24", "31-12-24") + "snap long\n" + period("01-04-24", "04-04-24") + "snap short\n");
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(run.Drew("Period: 10-12-2024 - 31-12-2024"));
  ASSERT_TRUE(run.Drew("Period: 1-4-2024 - 4-4-2024"));
  EXPECT_GT(Snapshot(run, "long").Drawn(251, 85, 263, 92), 0);
  // 27 characters of 8 pixels from x 16; the menu window starts at x 300.
  EXPECT_EQ(Snapshot(run, "short").Drawn(16 + 27 * 8, 85, 299, 113), 0);
}

TEST_F(ScreenRemnants, TheCalculatorLineGoesWholeAfterEsc) {
  const AcctmainRun run =
      RunOpen("key Alt+C\nwait 1\ntext 2+3\nkey Enter\nwait 1\nsnap calculator\nkey Esc\nwait 1\nsnap after\n");
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(run.Drew("2+3 : 5"));
  // "Calc:" stands left of the box at x 60.
  EXPECT_GT(Snapshot(run, "calculator").Drawn(0, 447, 59, 463), 0);
  EXPECT_EQ(Snapshot(run, "after").Drawn(0, 447, 539, 463), 0);
}

// A master's screen ends on its own partial clear; its menu and the menu
// above come back as they were first drawn, the key panel with them.
TEST_F(ScreenRemnants, TheMenusComeBackWholeAfterAMaster) {
  const std::string quitNew = "key n\nwait 1\nkey Esc\nwait 1\nkey y\nwait 1\n";
  const AcctmainRun run =
      RunOpen("key a\nwait 1\nsnap info\nkey l\nwait 1\nsnap accounts\n" + quitNew +
              "snap accounts_again\nkey b\nwait 1\nsnap info_after_accounts\n"
              "key g\nwait 1\nsnap groups\n" +
              quitNew + "snap groups_again\nkey b\nwait 1\nsnap info_after_groups\nkey b\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const Picture info = Snapshot(run, "info");
  EXPECT_EQ(Snapshot(run, "accounts_again").DiffersFrom(Snapshot(run, "accounts")), 0);
  EXPECT_EQ(Snapshot(run, "info_after_accounts").DiffersFrom(info), 0);
  EXPECT_EQ(Snapshot(run, "groups_again").DiffersFrom(Snapshot(run, "groups")), 0);
  EXPECT_EQ(Snapshot(run, "info_after_groups").DiffersFrom(info), 0);
}

TEST_F(ScreenRemnants, ANewAccountShowsTheBalanceLabel) {
  const AcctmainRun run = RunOpen(
      "key a\nwait 1\nkey l\nwait 1\nkey n\nwait 1\ntext Debtor A\nkey Enter\nwait 1\n"
      "key Enter\nwait 1\nsnap balance\nkey Enter\nwait 1\nkey n\nwait 1\n"
      "key Esc\nwait 1\nkey y\nwait 1\nkey b\nwait 1\nkey b\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("OPN BAL"));
  // "OPN BAL" in magenta left of the box at (100,220), on the text's row.
  const Picture picture = Snapshot(run, "balance");
  int magenta = 0;
  for (int x = 100 - (7 * 8 + 15); x < 100 - 15; ++x)
    for (int y = 228; y < 236; ++y) magenta += picture.At(x, y) == Rgb(5);
  EXPECT_GT(magenta, 20);
}

// The title picture drawn at (270,16): each of its pixels shows on the
// creation screen, none under the yellow title bar (420,41)-(608,53).
TEST_F(ScreenRemnants, TheTitlePictureShowsWholeBesideTheTitle) {
  const AcctmainRun run = drive.Run(fixture::LaterStartScript() +
                                    "key c\nwait 1\nsnap creation\nkey Esc\nwait 1\n"
                                    "key y\nwait 1\n" +
                                    fixture::QuitScript());
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(run.Drew("Company Creation Screen"));
  // The program folder's picture, read as fima reads it for the title bar.
  const common::PictureReply logo = fima::DecodeBitmapFile(fixture::ReadHostFile(drive / "ORVANTA/logo"), "logo");
  ASSERT_EQ(logo.errorFlag, 0) << logo.message;
  const Picture picture = Snapshot(run, "creation");
  int shown = 0, hidden = 0;
  // Row 0 lies under the title bar's rule at y 16.
  for (int r = 1; r < logo.rows; ++r) {
    for (int c = 0; c < logo.columns; ++c) {
      const int colour = logo.At(r, c);
      if (colour == 0) continue;
      if (picture.At(270 + c, 16 + r) == Rgb(colour)) ++shown;
      else ++hidden;
    }
  }
  EXPECT_GT(shown, 500);
  EXPECT_EQ(hidden, 0);
}

}  // namespace
