/*
 * Drives the text console and the echo of standard output on a headless machine, then checks the
 * result in the machine's own memory: characters and attributes in the text cells, pixels in the
 * framebuffer. The fixture opens and closes graphics before each test, so a test starts on a text
 * screen with the full 80 by 25 window and attribute 0x07. The console tests write through con and
 * read back through Row or the cell array. The echo tests call pc::EchoToScreen, which draws into
 * the cells or the framebuffer according to the mode in force.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/con.h"
#include "platform/gfx.h"
#include "platform/headless/snapshot.h"
#include "platform/machine.h"
#include "tests/platform/headless_machine.h"

namespace {

class Console : public ::testing::Test {
 protected:
  // The window and the attribute are set explicitly because the tests change both, and neither may
  // carry over into the next one.
  void SetUp() override {
    platformtest::StartHeadlessMachine();
    gfx::OpenGraphics();
    gfx::CloseGraphics();  // a fresh text screen
    con::Window(1, 1, 80, 25);
    con::TextAttr(0x07);
  }
  // Row `row` (1-based) of the screen, columns `from` to `to`.
  static std::string Row(int row, int from = 1, int to = 80) {
    // Reads the cells directly and not through the window, so a test can also look at columns and
    // rows outside it.
    std::string s;
    for (int c = from; c <= to; ++c) s += char(pc::Get().text[row - 1][c - 1].character);
    return s;
  }
};

TEST_F(Console, WritingWrapsAtTheWindowEdgeAndScrollsInsideIt) {
  con::Window(11, 6, 15, 7);  // 5 columns, 2 rows
  con::ClrScr();
  con::PutS("abcdefgh");
  EXPECT_EQ(Row(6, 11, 15), "abcde");
  EXPECT_EQ(Row(7, 11, 15), "fgh  ");
  EXPECT_EQ(con::WhereX(), 4);
  EXPECT_EQ(con::WhereY(), 2);
  // The cursor stands at column 4 of the second row, so i and j complete "fghij". The full row
  // scrolls up, "abcde" is lost, and k and l start the new bottom row.
  con::PutS("ijkl");  // the last column wraps at once and scrolls
  EXPECT_EQ(Row(6, 11, 15), "fghij");
  EXPECT_EQ(Row(7, 11, 15), "kl   ");
  EXPECT_EQ(Row(5, 11, 15), "     ") << "nothing leaves the window";
  EXPECT_EQ(Row(6, 10, 10), " ");
  EXPECT_EQ(Row(6, 16, 16), " ");
}

TEST_F(Console, LineFeedKeepsTheColumnAndBackspaceMovesLeft) {
  con::GotoXY(5, 3);
  // x leaves the cursor in column 6, the line feed keeps it there one row down, and y moves it to
  // 7. The backspace returns to 6, where z replaces y.
  con::PutS("x\ny\bz");
  EXPECT_EQ(Row(3, 5, 6), "x ");
  EXPECT_EQ(Row(4, 5, 7), " z ");
}

TEST_F(Console, ColoursAndBlinkMakeTheAttribute) {
  con::TextColour(14 + 128);
  con::TextBackground(1);
  EXPECT_EQ(con::Attribute(), 0x80 | 0x10 | 14);
  con::GotoXY(1, 1);
  con::PutCh('Q');
  EXPECT_EQ(pc::Get().text[0][0].attribute, 0x9E);
  // 12 is binary 1100; its low three bits give 4, which lands in bits 4 to 6 as 0x40.
  con::TextBackground(12);  // backgrounds take 0-7 only
  EXPECT_EQ(con::Attribute() & 0x70, 0x40);
}

TEST_F(Console, CoordinatesOutsideTheWindowAreRefused) {
  con::Window(10, 10, 20, 12);
  con::GotoXY(3, 2);
  con::GotoXY(12, 1);  // column 21: outside
  con::GotoXY(0, 1);
  EXPECT_EQ(con::WhereX(), 3);
  EXPECT_EQ(con::WhereY(), 2);
  con::Window(20, 5, 10, 6);  // a window turned inside out is ignored
  EXPECT_EQ(con::WhereX(), 3);
}

TEST_F(Console, ClrEolClearsToTheWindowEdgeInTheAttribute) {
  con::PutS("0123456789");
  con::Window(1, 1, 8, 25);
  con::GotoXY(4, 1);
  con::TextBackground(2);
  // The window ends at column 8, so columns 4 to 8 are cleared and the digits in columns 9 and 10
  // stay. The cleared cells take 0x27: background 2 over the 7 still set as the text colour.
  con::ClrEol();
  EXPECT_EQ(Row(1, 1, 10), "012     89");
  EXPECT_EQ(pc::Get().text[0][4].attribute, 0x27);
  EXPECT_EQ(pc::Get().text[0][8].attribute, 0x07);
}

TEST_F(Console, SavedCellsPutBackRestoreTheScreen) {
  con::TextAttr(0x1E);
  con::PutS("Report settings");
  // Two bytes a cell, the character and then its attribute, for 20 columns by 3 rows: 120 bytes.
  std::vector<uint8_t> saved(2 * 20 * 3);
  ASSERT_TRUE(con::GetText(1, 1, 20, 3, saved.data()));
  EXPECT_EQ(saved[0], 'R');
  EXPECT_EQ(saved[1], 0x1E);
  con::Window(1, 1, 20, 3);
  con::TextAttr(0x40);
  con::ClrScr();
  ASSERT_TRUE(con::PutText(1, 1, 20, 3, saved.data()));
  EXPECT_EQ(Row(1, 1, 15), "Report settings");
  EXPECT_EQ(pc::Get().text[1][0].attribute, 0x07);
  EXPECT_FALSE(con::GetText(70, 20, 81, 25, saved.data()));
  EXPECT_FALSE(con::PutText(0, 1, 5, 1, saved.data()));
}

TEST_F(Console, TextDumpIsTwentyFiveLinesOfEighty) {
  con::GotoXY(1, 25);
  con::PutS("\xC4 End");
  std::string dump = headless::TextDump();
  size_t lines = 0, start = 0;
  for (size_t end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
    // The last line is left out of the length check: its 0xC4 becomes a three-byte UTF-8
    // character, so it has more than 80 bytes.
    if (lines < 24) {
      EXPECT_EQ(end - start, 80u);
    }
  }
  EXPECT_EQ(lines, 25u);
  EXPECT_NE(dump.find("\u2500 End"), std::string::npos);
}

TEST_F(Console, StandardStreamEchoUsesTheCursor) {
  con::GotoXY(1, 2);
  pc::EchoToScreen("\nError: 20 x", 12);
  EXPECT_EQ(Row(3, 1, 11), "Error: 20 x");
  gfx::OpenGraphics();
  pc::EchoToScreen("AB\nC", 4);
  int ink = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) ink += gfx::GetPixel(x, y) == 15;
  EXPECT_GT(ink, 20);
  // In graphics a line feed also returns to the left edge: after "AB" the C is drawn at x 0, y 16,
  // and leaves x at 8.
  EXPECT_EQ(pc::Get().echoY, 16);
  EXPECT_EQ(pc::Get().echoX, 8);
}

// In graphics mode the 30 lines of 16 pixels scroll like a terminal's: a new
// line after the last moves everything up, never back over the top line.
TEST_F(Console, GraphicsEchoScrollsPastTheLastLine) {
  gfx::OpenGraphics();
  const auto rows = [](int top) {
    const uint8_t* first = &pc::Get().framebuffer[0][0] + top * pc::kScreenWidth;
    return std::vector<uint8_t>(first, first + 16 * pc::kScreenWidth);
  };
  const std::vector<uint8_t> blank(16 * pc::kScreenWidth, 0);
  pc::EchoToScreen("top line", 8);
  const std::vector<uint8_t> top = rows(0);
  std::string text(28, '\n');
  text += "\nlast line";
  pc::EchoToScreen(text.data(), text.size());
  const std::vector<uint8_t> last = rows(464);
  ASSERT_NE(last, blank);
  EXPECT_EQ(rows(0), top) << "the screen is full, not scrolled yet";

  pc::EchoToScreen("\nnew line", 9);
  EXPECT_EQ(pc::Get().echoY, 464);
  EXPECT_EQ(rows(448), last) << "the last line moved up one";
  EXPECT_NE(rows(464), last);
  EXPECT_NE(rows(464), blank) << "the new line at the bottom";
  EXPECT_EQ(rows(0), blank) << "the top line scrolled away";
}

}  // namespace
