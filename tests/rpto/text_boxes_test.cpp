/*
 * Drives the message box and the yes/no box on the headless text screen and compares what they
 * leave behind: cells, window, cursor and tones. Each test loads its key script first, because the
 * box takes its keys while the call runs. A `snap` line ahead of the closing key catches the box
 * while it is still up. Calls count rows and columns from 1 but snapshot strings from 0, so screen
 * column 25 is offset 24.
 */
#include "rpto/text_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rpto/text_screen.h"

using namespace rpto;

namespace {

using texttest::TextScreenTest;

TEST_F(TextScreenTest, MessageBoxShowsItsTextAndLeavesTheScreenAsItWas) {
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  // A window smaller than the screen, so that a box which set its own window and left it would
  // fail the checks on left and bottom below.
  SetTextWindow(2, 2, 60, 20);
  Script("snap box\nkey x\n");
  ShowTextMessageBox("Printer Not Ready", false);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(CurrentTextWindow().left, 2);
  EXPECT_EQ(CurrentTextWindow().bottom, 20);
  SetTextWindow(1, 1, 80, 25);

  std::vector<std::string> shown = Snapshot("box");
  ASSERT_EQ(shown.size(), 25u);
  // Index 9 is screen row 10 and offset 24 is column 25, the box's first text cell. The 17 letters
  // are followed by 14 blanks, so the box must have cleared the pattern across all 31 cells.
  EXPECT_EQ(shown[9].substr(24, 31), "Printer Not Ready              ");
  EXPECT_EQ(shown[15].substr(24, 31), std::string(31, ' '));
  // Screen row 17 lies just below the seven text rows and must still show the painted pattern
  // while the box is up.
  EXPECT_EQ(shown[16].substr(24, 31), Row(17).substr(24, 31));
  EXPECT_TRUE(Tones().empty());
}

// The box's seven rows of 31 cells as a message leaves them.
struct MessageCase {
  const char* name;
  std::string message;
  std::vector<std::string> rows;  // the rows from the first; the rest blank
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MessageCase.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxLines : public TextScreenTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageBoxLines, BreakBetweenWords) {
  Script("snap box\nkey x\n");
  ShowTextMessageBox(GetParam().message.c_str(), false);
  const std::vector<std::string> shown = Snapshot("box");
  ASSERT_EQ(shown.size(), 25u);
  // All seven rows are compared, not just those with text: for a two-row message, rows 2 to 6 must
  // be 31 blanks.
  for (std::size_t i = 0; i < 7; ++i) {
    std::string expected = i < GetParam().rows.size() ? GetParam().rows[i] : "";
    expected.resize(31, ' ');
    EXPECT_EQ(shown[9 + i].substr(24, 31), expected) << "row " << i;
  }
}

// The path in the third message has 38 characters. It starts a row of its own, is cut after 31,
// and the 7 left over share the next row with "Refused". The names become part of the test names,
// so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageBoxLines,
    ::testing::Values(
        MessageCase{"SystemFileRefusal",
                    "This Is A File Of The System. Choose Another Name",
                    {"This Is A File Of The System.", "Choose Another Name"}},
        // Lines of exactly 31 cells: the blank after each goes with the break.
        MessageCase{
            "FullLines",
            "Error: Box Line And Box Comment are Overlaping Each Other. Make them Separate and than continue...",
            {"Error: Box Line And Box Comment", "are Overlaping Each Other. Make", "them Separate and than",
             "continue..."}},
        MessageCase{"WordLongerThanALineIsCut",
                    "Name C:\\REPORTS\\ANNUAL\\TRIALBALANCE2004.TXT Refused",
                    {"Name", "C:\\REPORTS\\ANNUAL\\TRIALBALANCE2", "004.TXT Refused"}},
        MessageCase{"BlanksInsideALineKept", "Disk  Full", {"Disk  Full"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TextScreenTest, MessageBoxBeepsWhenAsked) {
  Script("key Enter\n");
  ShowTextMessageBox("Done", true);
  ASSERT_EQ(Tones().size(), 1u);
  EXPECT_EQ(Tones()[0], "tone 1000 300");
}

struct YesNoCase {
  const char* keys;
  bool yes;
  int beeps;
};

void PrintTo(const YesNoCase& c, std::ostream* os) {
  // Line ends become semicolons, so "key F1\nkey n\n" prints as "key F1;key n;" on one line.
  for (const char* p = c.keys; *p; ++p) *os << (*p == '\n' ? ';' : *p);
}

class YesNoBoxTest : public TextScreenTest, public ::testing::WithParamInterface<YesNoCase> {};

TEST_P(YesNoBoxTest, AnswersItsSixKeysAndBeepsAtOthers) {
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  // A cursor place away from the corner, so that the box must put it back to pass.
  con::GotoXY(7, 9);
  Script(GetParam().keys);
  EXPECT_EQ(ShowTextYesNoBox(30, 10, 60, 15, "Accept"), GetParam().yes) << GetParam().keys;
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(con::WhereX(), 7);
  EXPECT_EQ(con::WhereY(), 9);
  EXPECT_EQ(static_cast<int>(Tones().size()), GetParam().beeps);
}

// A refused key beeps once and the box keeps waiting: q and Space give two tones before y answers
// yes.
INSTANTIATE_TEST_SUITE_P(Keys, YesNoBoxTest,
                         ::testing::Values(YesNoCase{"key Y\n", true, 0}, YesNoCase{"key y\n", true, 0},
                                           YesNoCase{"key Enter\n", true, 0}, YesNoCase{"key N\n", false, 0},
                                           YesNoCase{"key n\n", false, 0}, YesNoCase{"key Esc\n", false, 0},
                                           YesNoCase{"key q\nkey Space\nkey y\n", true, 2},
                                           YesNoCase{"key F1\nkey n\n", false, 1}));

TEST_F(TextScreenTest, YesNoBoxShowsTheQuestionAndItsPrompt) {
  Script("snap question\nkey y\n");
  ShowTextYesNoBox(20, 8, 60, 10, "Print Title Page ?");
  std::vector<std::string> shown = Snapshot("question");
  // The box's left column 20 is offset 19 and its top row 8 is index 7. Columns 20 to 60 make 41
  // cells: 24 of text and 17 blanks.
  EXPECT_EQ(shown[7].substr(19, 41), "  Print Title Page ? Y/N" + std::string(17, ' '));
}

}  // namespace

namespace {

using texttest::TextScreenTest;

TEST_F(TextScreenTest, OlderYesNoBoxLeavesTheCursorWhereTheWindowPutsIt) {
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  con::GotoXY(7, 9);
  Script("key Y\n");
  // With both manners false the screen is still restored but the cursor is not: it starts at (7,9)
  // and ends at (1,1).
  EXPECT_TRUE(
      ShowTextYesNoBox(10, 10, 40, 13, "See Readme On First Run Of   The Software..  ", YesNoBoxManners{false, false}));
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(con::WhereX(), 1);
  EXPECT_EQ(con::WhereY(), 1);
}

}  // namespace
