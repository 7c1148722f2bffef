// The page layout designer through the real print program: boxes added
// from its menu, dragged with the mouse, changed through their popup, and
// the overlap check at Accept; the placement walk on a full screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "rpto/print/layout_designer.h"
#include "tests/rpto/rpto_run.h"
#include "tests/rpto/text_screen.h"

using namespace common;
using namespace rpto;

namespace {

using namespace rptotest;

// From a fresh run: the title-page designer.
const std::string kOpenTitleDesigner = "key Down\nkey Enter\n";
// The designer polls without waiting: a little idle time lets it act on
// the last event before the next one (a snapshot) is released.
const std::string kSettle = "wait 0.5\n";
std::string Downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "key Down\n";
  return keys;
}
// The designer menu's item from the one highlighted.
std::string ChooseItem(int from, int to) { return Downs(to - from) + "key Enter\n" + kSettle; }
// A left-button drag from one cell to another (columns and rows 1-based).
std::string Drag(int column, int row, int toColumn, int toRow) {
  return "move " + std::to_string(column) + " " + std::to_string(row) + "\npress\nmove " + std::to_string(toColumn) +
         " " + std::to_string(toRow) + "\nrelease\n" + kSettle;
}
std::string RightClick(int column, int row) {
  return "click " + std::to_string(column) + " " + std::to_string(row) + " right\n" + kSettle;
}
// The popup's Properties (its sixth caption) with a text and a width typed.
std::string Properties(const std::string& text, const std::string& width) {
  return Downs(5) + "key Enter\n" + FieldKeys(text) + FieldKeys(width) + "key y\n" + kSettle;
}
const std::string kDeleteFromPopup = Downs(4) + "key Enter\n" + kSettle;
// The printed header: rows of the printout before the first rule.
std::vector<std::string> HeaderRows(const std::string& printed) {
  std::vector<std::string> rows;
  std::size_t at = 0;
  for (std::size_t end; (end = printed.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string row = printed.substr(at, end - at);
    if (row == std::string(80, '-')) break;
    rows.push_back(row);
  }
  return rows;
}

TEST_F(RptoRun, TwoLineBoxesFindTheirOwnPlaces) {
  const std::string script = kOpenTitleDesigner + ChooseItem(0, 7) + "key Enter\n" + kSettle + "snap designer\n" +
                             ChooseItem(7, 12) + PrintToPrinterFrom(1) + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 2), script);
  ASSERT_EQ(run.status, 0) << run.errors << run.output;
  const std::string printed = Printed();
  ExpectGolden("two_line_boxes.txt", printed);
  std::vector<std::string> header = HeaderRows(printed);
  ASSERT_GE(header.size(), 20u);
  const std::string line(15, '-');
  // the first stays where new boxes start, the second wandered off it
  EXPECT_EQ(header[18].substr(35, 15), line);
  int lines = 0;
  for (const std::string& row : header) lines += Occurrences(row, line);
  EXPECT_EQ(lines, 2);
  std::vector<std::string> screen = Snapshot("designer");
  ASSERT_GE(screen.size(), 24u);
  EXPECT_EQ(screen[17].substr(35, 15), line);
  EXPECT_EQ(screen[23].substr(0, 34), "Select Accept From Menu To Go Back");
  int shown = 0;
  for (const std::string& row : screen) shown += Occurrences(row, line);
  EXPECT_EQ(shown, 2);
}

TEST_F(RptoRun, OverlappingBoxesKeepTheDesignerOpenUntilSeparated) {
  const std::string script = kOpenTitleDesigner + ChooseItem(0, 7) +  // Line at (35, 18)
                             Drag(36, 18, 36, 10) +                   // grabbed by its first cell, to row 10
                             "key Up\nkey Enter\n" + kSettle +        // Comment Box at (35, 18)
                             Drag(36, 18, 56, 10) +                   // beside the line: x 55 on row 10
                             RightClick(40, 10) + Properties(std::string(25, '='), "") +  // the line now reaches x 60
                             ChooseItem(6, 12) + "snap overlap\nkey Enter\n" + kSettle +  // refused
                             RightClick(66, 10) + kDeleteFromPopup +                      // the comment box goes
                             "key Enter\n" + kSettle + PrintToPrinterFrom(1) + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 2), script);
  ASSERT_EQ(run.status, 0) << run.errors << run.output;
  // The message box's rows, read as one text: its lines break between words.
  std::string message;
  const std::vector<std::string> overlap = Snapshot("overlap");
  ASSERT_EQ(overlap.size(), 25u);
  for (int row = 9; row <= 15; ++row) {
    const std::string line = overlap[row].substr(24, 31);
    message += line.substr(0, line.find_last_not_of(' ') + 1) + ' ';
  }
  EXPECT_NE(message.find("Error: Box Line And Box Comment"), std::string::npos) << message;
  EXPECT_NE(message.find("are Overlaping Each Other. Make them Separate and than continue..."), std::string::npos)
      << message;
  std::vector<std::string> header = HeaderRows(Printed());
  ASSERT_GE(header.size(), 11u);
  EXPECT_EQ(header[10], std::string(35, ' ') + std::string(25, '='));
  EXPECT_EQ(Printed().find("Enter Comment"), std::string::npos);
  EXPECT_NE(Trace().find("tone 1000 300"), std::string::npos) << "the refusal beeps";
}

TEST_F(RptoRun, PropertiesRaiseTheWidthToTheText) {
  const std::string script = kOpenTitleDesigner + ChooseItem(0, 6) +  // "Enter Comment", 13 wide
                             RightClick(40, 18) + Properties("ABCDEFGHIJKL", "5") + RightClick(40, 18) +
                             "snap popup\nkey Esc\n" + kSettle + ChooseItem(6, 12) + PrintToPrinterFrom(1) + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 2), script);
  ASSERT_EQ(run.status, 0) << run.errors << run.output;
  std::vector<std::string> popup = Snapshot("popup");
  ASSERT_GE(popup.size(), 25u);
  // a box on row 18 has its popup above it, on rows 12 to 17
  EXPECT_EQ(popup[11].substr(36, 10), "Start x:35");
  EXPECT_EQ(popup[14].substr(36, 8), "Width:13");
  std::vector<std::string> header = HeaderRows(Printed());
  ASSERT_GE(header.size(), 19u);
  EXPECT_EQ(header[18], std::string(35, ' ') + "ABCDEFGHIJKL");
}

TEST_F(RptoRun, BoxDraggedToColumn70IsNarrowedAndPrintsWhatItShows) {
  const std::string script = kOpenTitleDesigner + ChooseItem(0, 9) +  // "Report Time", 5 wide
                             Drag(36, 18, 71, 18) + RightClick(71, 18) + "snap popup\n" +
                             Properties("ABCDEFGHIJKL", "5") + "snap narrowed\n" + ChooseItem(9, 12) +
                             PrintToPrinterFrom(1) + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 2), script);
  ASSERT_EQ(run.status, 0) << run.errors << run.output;
  // The popup of a box on row 18 opens above it, moved left to show whole.
  std::vector<std::string> popup = Snapshot("popup");
  ASSERT_GE(popup.size(), 25u);
  EXPECT_EQ(popup[11].substr(61, 10), "Start x:70");
  EXPECT_EQ(popup[12].substr(61, 10), "Start y:18");
  EXPECT_EQ(popup[13].substr(61, 17), "Label:Report Time");
  EXPECT_EQ(popup[16].substr(61, 10), "Properties");
  EXPECT_EQ(Snapshot("narrowed")[17].substr(70, 10), "ABCDEFGHI ");
  std::vector<std::string> header = HeaderRows(Printed());
  ASSERT_GE(header.size(), 19u);
  EXPECT_EQ(header[18], std::string(70, ' ') + "ABCDEFGHI");
}

TEST_F(RptoRun, DraggedDefaultBoxPrintsWhereItWasLeftAndDeletedOnesNotAtAll) {
  // "Trial Balance" stands in columns 35-47 of row 5; "as at ..." is deleted.
  const std::string script = kOpenTitleDesigner + Drag(35, 5, 5, 12) + RightClick(70, 8) + kDeleteFromPopup +
                             "snap moved\n" + ChooseItem(0, 12) + PrintToPrinterFrom(1) + "key Enter\nkey Enter\n" +
                             kLetPrintFinish + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 2), script);
  ASSERT_EQ(run.status, 0) << run.errors << run.output;
  EXPECT_EQ(Snapshot("moved")[11].substr(4, 13), "Trial Balance");
  const std::string printed = Printed();
  std::vector<std::string> header = HeaderRows(printed);
  ASSERT_GE(header.size(), 13u);
  EXPECT_EQ(header[5], "");
  EXPECT_EQ(header[12], "    Trial Balance");
  // the second print keeps the layout; neither has the current date
  EXPECT_EQ(Occurrences(printed, "    Trial Balance\r\n"), 2);
  EXPECT_EQ(printed.find("as at"), std::string::npos);
}

TEST_F(RptoRun, DragOntoAnotherBoxEndsAtTheLastFreePlace) {
  // Row 10 is free; row 5 holds "Trial Balance" in columns 35-47.
  const std::string script = kOpenTitleDesigner + ChooseItem(0, 7) +
                             "move 36 18\npress\nmove 36 10\nmove 36 5\nmove 36 3\nrelease\n" + kSettle +
                             ChooseItem(7, 12) + PrintToPrinterFrom(1) + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 2), script);
  ASSERT_EQ(run.status, 0) << run.errors << run.output;
  std::vector<std::string> header = HeaderRows(Printed());
  ASSERT_GE(header.size(), 11u);
  EXPECT_EQ(header[10], std::string(35, ' ') + std::string(15, '-'));
  EXPECT_EQ(header[5], std::string(34, ' ') + "Trial Balance");
  EXPECT_EQ(header[3], "");
}

TEST_F(RptoRun, OtherPagesLayoutHeadsEveryPageAfterABreak) {
  const std::string script =
      "key Down\nkey Down\nkey Enter\n" + ChooseItem(0, 11) + ChooseItem(11, 12) + PrintToPrinterFrom(2) + kLeave;
  fixture::ProgramRun run = Run(Request(kReportLedger, 100), script);
  ASSERT_EQ(run.status, 0) << run.errors << run.output;
  // "Sub Title" takes the second box of the title page, the ledger's account.
  const std::string printed = Printed();
  const std::string continued = std::string(63, ' ') + " Continued... \r\n\r\n\r\n\r\n";
  std::size_t at = printed.find(continued);
  ASSERT_NE(at, std::string::npos);
  std::string next = printed.substr(at + continued.size());
  std::string expected;
  for (int row = 0; row < 18; ++row) expected += "\r\n";
  expected += std::string(35, ' ') + "Sundry Debtors A/c\r\n\r\n" + BodyLine(79) + "\r\n";
  EXPECT_EQ(next.substr(0, expected.size()), expected);
  EXPECT_EQ(Occurrences(printed, "Sundry Debtors A/c"), 2) << "on the title page and once after the break";
}

TEST_F(RptoRun, FullLayoutTakesNoMoreBoxes) {
  // Four boxes of the title page and 96 "Report Time" boxes make 100; the
  // 97th is refused. Every pass looks at each box: the last wait is longer.
  std::string script = kOpenTitleDesigner + ChooseItem(0, 9);
  for (int i = 0; i < 96; ++i) script += "key Enter\n" + kSettle;
  script += "wait 5\nsnap refused\nkey Enter\n" + kSettle + ChooseItem(9, 12) + PrintToPrinterFrom(1) + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 2), script);
  ASSERT_EQ(run.status, 0) << run.errors << run.output;
  EXPECT_EQ(Snapshot("refused")[9].substr(24, 26), "No More Boxes Can Be Added");
  int times = 0;
  for (const std::string& row : HeaderRows(Printed())) times += Occurrences(row, "10:0");
  EXPECT_EQ(times, 96);
}

class PlacementWalk : public texttest::TextScreenTest {};

TEST_F(PlacementWalk, GivesUpOnAScreenWithNoFreePlace) {
  rpto::BoxFields fields;
  for (int row = 1; row <= 23; ++row) {
    fields.push_back(TextField::Create(1, static_cast<int16_t>(row), 78, "Full", 1, 6, 0, 1, "x"));
    fields.back()->Draw(true);
  }
  const std::vector<uint8_t> before = Screen();
  std::srand(1);
  EXPECT_FALSE(rpto::AddDesignerBox(fields, rpto::kLineItem, std::string(15, '-')));
  EXPECT_EQ(fields.size(), 23u);
  EXPECT_EQ(Screen(), before) << "the box that found no place leaves nothing behind";
}

TEST_F(PlacementWalk, MovesANewBoxOffTheOneItCovers) {
  rpto::BoxFields fields;
  fields.push_back(TextField::Create(35, 18, 15, "Line", 1, 7, 0, 1, "---------------"));
  fields.back()->Draw(true);
  std::srand(1);
  ASSERT_TRUE(rpto::AddDesignerBox(fields, rpto::kLineItem, std::string(15, '-')));
  ASSERT_EQ(fields.size(), 2u);
  const common::Result<> apart = rpto::CheckLayoutOverlaps(fields);
  EXPECT_TRUE(apart) << apart.Message();
  EXPECT_LE(std::abs(fields[1]->y - 18), 2);
  EXPECT_EQ(Cells(36, 18, 50), std::string(15, '-'));
  EXPECT_EQ(Cells(fields[1]->x + 1, fields[1]->y, fields[1]->x + 15), std::string(15, '-'));
}

}  // namespace
