// Printing through the real print program: page breaks, continuation
// lines, double rules, report types, copies, Esc, and printing to a file.
#include <gtest/gtest.h>

#include "tests/rpto/rpto_run.h"

using namespace common;

namespace {

using namespace rptotest;

// kBreak below is built from this, so it has to stay above it: constants of one file are
// initialised in their order.
const std::string kDashes(80, '-');
// Starts with a line end of its own. After a body line, which already ended its row, this gives an
// empty row before the rule.
const std::string kBreak = "\r\n" + kDashes + "\r\n";
const std::string kContinuedLine = std::string(63, ' ') + " Continued... ";

// With 78 rows per page the breaks come after 78 and 156; the next would be 234, beyond the 200
// lines.
TEST_F(RptoRun, TwoHundredLinesBreakAfterLines78And156) {
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 200), kPrintToPrinter + kLeave);
  ASSERT_EQ(run.status, 0) << run.errors << run.output;
  const std::string printed = Printed();
  ExpectGolden("trial_balance_200.txt", printed);
  for (int line : {78, 156}) {
    // The four line ends after the continuation are the starting separator height.
    const std::string expected =
        BodyLine(line) + "\r\n" + kBreak + kContinuedLine + "\r\n\r\n\r\n\r\n" + BodyLine(line + 1) + "\r\n";
    EXPECT_NE(printed.find(expected), std::string::npos) << line;
  }
  EXPECT_EQ(Occurrences(printed, "Continued..."), 2);
  EXPECT_EQ(Occurrences(printed, kDashes + "\r\n"), 5) << "two rules round the heading, two breaks, the total";
  // The set-up menu is back on the screen afterwards, and the exchange file untouched.
  EXPECT_EQ(folder_.Reply(), EncodePrintRequest(Request(kReportTrialBalance, 200)));
}

// Page breaks by their settings: where each break comes, what it writes,
// and how many continuation lines the print holds.
TEST_F(RptoRun, PageBreaksFollowTheirSettings) {
  const std::string stars = "\r\n" + std::string(80, '*') + "\r\n";
  // Adds up to the full width: 27 + 8 + 29 + 8 + 8 = 80.
  const std::string rule =
      std::string(27, ' ') + std::string(8, '=') + std::string(29, ' ') + std::string(8, '=') + std::string(8, ' ');
  struct Case {
    const char* what;
    std::string settings;  // the settings form's keys; none for the start values
    int16_t type;
    int lines;
    std::vector<std::string> expected;
    int continued;
    const char* golden;
  };
  // 156 lines end exactly on the second break: the first break says "Continued...", the second
  // does not, hence a count of 1. With 5 rows per page both 11 and 12 lines break after 5 and 10,
  // so the continuations name pages 2 and 3. For the height of 0 the expected text has no line end
  // between "Continued..." and the next body line.
  const Case cases[] = {
      {"a list ending on a break row gets the break but no continuation",
       "",
       kReportTrialBalance,
       156,
       {BodyLine(156) + "\r\n" + kBreak + "\r\n\r\n\r\n\r\n\r\n" + kDashes + "\r\nTotal"},
       1,
       nullptr},
      {"rows per page 0 breaks after 78 rows",
       SettingsKeys({"", "", "0", "", "", "", ""}),
       kReportTrialBalance,
       100,
       {BodyLine(78) + "\r\n" + kBreak + kContinuedLine},
       1,
       nullptr},
      {"separator height 0 leaves the continuation line open: the next line follows on it",
       SettingsKeys({"", "", "5", "0", "*", "", ""}),
       kReportLedger,
       12,
       {BodyLine(5) + "\r\n" + stars + kContinuedLine + BodyLine(6) + "\r\n",
        BodyLine(10) + "\r\n" + stars + kContinuedLine + BodyLine(11) + "\r\n"},
       2,
       "separator_zero.txt"},
      {"continued with page numbers names the next page",
       SettingsKeys({"", "", "5", "1", "", "", "Y"}),
       kReportLedger,
       11,
       {std::string(62, ' ') + "2 Continued... \r\n" + BodyLine(6),
        std::string(62, ' ') + "3 Continued... \r\n" + BodyLine(11)},
       2,
       nullptr},
      // Lines 5 and 78 are "~~" lines (see below): the one on the break row
      // neither ends the page nor is followed by a break.
      {"double rules mark the amount columns and leave the page as it is",
       "",
       kReportProfitAndLoss,
       80,
       {BodyLine(4) + "\r\n" + rule + "\r\n" + BodyLine(6) + "\r\n",
        BodyLine(77) + "\r\n" + rule + "\r\n" + BodyLine(79) + "\r\n"},
       0,
       "double_rules.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken away before each run, so that what is compared below was printed by this case.
    std::remove((folder_ / "printer.out").c_str());
    PrintRequest request = Request(c.type, c.lines);
    if (c.lines == 80) {
      request.lines[4] = "~~ rule";
      request.lines[77] = "~~";
    }
    fixture::ProgramRun run = Run(request, c.settings + kPrintToPrinter + kLeave);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string printed = Printed();
    for (const std::string& part : c.expected) EXPECT_NE(printed.find(part), std::string::npos) << part;
    EXPECT_EQ(Occurrences(printed, "Continued..."), c.continued);
    // The marker is replaced by the rule and must not reach the paper, nor the text behind it in
    // the first one.
    EXPECT_EQ(printed.find("~~"), std::string::npos);
    if (c.golden) ExpectGolden(c.golden, printed);
  }
}

TEST_F(RptoRun, ReportTypesGetTheirTitlePageHeadingAndTotals) {
  struct Case {
    int16_t type;
    const char* golden;
  };
  for (const Case& c : {Case{kReportBalanceSheet, "balance_sheet.txt"}, Case{kReportLedger, "ledger.txt"},
                        Case{kReportDayBook, "day_book.txt"}}) {
    std::remove((folder_ / "printer.out").c_str());
    fixture::ProgramRun run = Run(Request(c.type, 3), kPrintToPrinter + kLeave);
    ASSERT_EQ(run.status, 0) << c.type << run.errors;
    const std::string printed = Printed();
    ExpectGolden(c.golden, printed);
    // Of these three types the balance sheet alone closes with totals and a full line of '='.
    // Comparing the search with a flag tests both directions: the texts must be there for one type
    // and be missing for the others.
    const bool totals = c.type == kReportBalanceSheet;
    EXPECT_EQ(printed.find("Total ") != std::string::npos, totals) << c.type;
    EXPECT_EQ(printed.find(std::string(80, '=')) != std::string::npos, totals) << c.type;
    // Follows the boxes of the default title page: the day book has no period, and the ledger
    // alone has a sub-title.
    EXPECT_EQ(printed.find("1-Apr-2003 - 31-Mar-2004") != std::string::npos, c.type != kReportDayBook) << c.type;
    EXPECT_EQ(printed.find("Sundry Debtors A/c") != std::string::npos, c.type == kReportLedger) << c.type;
    // The balance sheet's own heading between the rules (Liabilities at
    // column 1, Assets at 56); the others keep the request's heading.
    const std::string heading = c.type == kReportBalanceSheet ? "Liabilities" + std::string(44, ' ') + "Assets"
                                                              : Request(c.type, 0).columnHeading;
    // The dashes on both sides tie the match to the heading between its rules, not to the same
    // words elsewhere.
    EXPECT_NE(printed.find(kDashes + "\r\n" + heading + "\r\n" + kDashes + "\r\n"), std::string::npos) << c.type;
    EXPECT_EQ(printed.find("Particulars") != std::string::npos, c.type != kReportBalanceSheet) << c.type;
  }
}

TEST_F(RptoRun, BalanceSheetHeadingReplacesTheRequestsHeading) {
  fixture::ProgramRun run = Run(Request(kReportBalanceSheet, 1), kPrintToPrinter + kLeave);
  ASSERT_EQ(run.status, 0);
  const std::string printed = Printed();
  EXPECT_NE(printed.find(kDashes + "\r\nLiabilities" + std::string(44, ' ') + "Assets\r\n" + kDashes),
            std::string::npos);
  EXPECT_EQ(printed.find("Particulars"), std::string::npos);
}

TEST_F(RptoRun, CopiesPrintTheWholeReportEachTime) {
  struct Case {
    std::string entry;
    std::string answer;  // to the question about more than 500
    int copies;
  };
  // "0" is raised to one copy without a question. Above 500 the question comes: yes gives all 501,
  // no gives a single copy.
  for (const Case& c : {Case{"0", "", 1}, Case{"3", "", 3}, Case{"501", "key y\n", 501}, Case{"501", "key n\n", 1}}) {
    std::remove((folder_ / "printer.out").c_str());
    const std::string settings = SettingsKeys({c.entry, "", "", "", "", "", ""}) + c.answer;
    // The long wait stands between the print and the keys that leave, to give 501 copies time to
    // finish.
    fixture::ProgramRun run = Run(Request(kReportTrialBalance, 3), settings + kPrintToPrinter + "wait 600\n" + kLeave);
    ASSERT_EQ(run.status, 0) << c.entry << run.errors;
    const std::string printed = Printed();
    // Title, first body line and total are counted separately, so a copy that repeated the body
    // without its title page or its totals would be noticed.
    EXPECT_EQ(Occurrences(printed, "Trial Balance"), c.copies) << c.entry;
    EXPECT_EQ(Occurrences(printed, BodyLine(1) + "\r\n"), c.copies) << c.entry;
    EXPECT_EQ(Occurrences(printed, "Total "), c.copies) << c.entry;
    if (c.copies == 3) ExpectGolden("three_copies.txt", printed);
  }
}

TEST_F(RptoRun, EscWhilePrintingAsksAndKeepsWhatWasPrinted) {
  // The Esc is released by the first look at the keyboard and seen by the
  // second, after line 2.
  const std::string script = kOpenPrintMenu + "key Down\nkey Enter\nkey Esc\nsnap asked\nkey y\nsnap back\n" + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 200), script);
  // A print that the user stops is no failure, so the status stays 0.
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string printed = Printed();
  // Ten characters are the two line ends and the six of the second body line. The print must end
  // right there, with no page break and no total after it.
  EXPECT_EQ(printed.substr(printed.size() - 10), "\r\n" + BodyLine(2) + "\r\n");
  EXPECT_EQ(printed.find(BodyLine(3)), std::string::npos);
  std::vector<std::string> asked = Snapshot("asked");
  // Guards the access to row 7 below.
  ASSERT_GE(asked.size(), 9u);
  EXPECT_NE(asked[7].find("Really Quit ? Y/N"), std::string::npos) << asked[7];
  // Yes ends the print but not the program: the menu is back.
  EXPECT_NE(Snapshot("back")[1].find("Print Settings"), std::string::npos);
}

// After the no the print has to go on to its last line and the totals. Ten lines stay below the
// first page break, so the total's rule follows the body directly.
TEST_F(RptoRun, EscAnsweredNoGoesOnPrinting) {
  const std::string script = kOpenPrintMenu + "key Down\nkey Enter\nkey Esc\nkey n\n" + kLetPrintFinish + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 10), script);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(Printed().find(BodyLine(10) + "\r\n\r\n" + kDashes + "\r\nTotal"), std::string::npos);
}

TEST_F(RptoRun, PrintsToReportTxtAndAsksBeforeReplacingIt) {
  // The keys choose the file, accept the proposed name and confirm it. No further question comes,
  // as there is no Report.txt yet.
  const std::string toFile = kOpenPrintMenu + "key Enter\nkey Enter\nkey y\n" + kLetPrintFinish;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 200), toFile + kLeave);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(folder_.Exists("printer.out"));
  // The same golden file as for the printer: both ways of printing must write the same bytes.
  ExpectGolden("trial_balance_200.txt", Text("Report.txt"));

  // A second print asks about the file; no gives the question again.
  folder_.WriteText("Report.txt", "old");
  // The first "key y" confirms the name and brings the question about replacing. After the no, the
  // name is confirmed once more and the last "key y" allows the replacement.
  const std::string again = kOpenPrintMenu + "key Enter\nkey Enter\nkey y\nsnap replace\nkey n\n" +
                            "key Enter\nkey y\nkey y\n" + kLetPrintFinish + kLeave;
  run = Run(Request(kReportDayBook, 2), again);
  ASSERT_EQ(run.status, 0) << run.errors;
  // Looks through all rows of the screen, so the test does not depend on where the question is
  // shown.
  bool asked = false;
  for (const std::string& row : Snapshot("replace")) asked |= row.find("File Already Exists.") != std::string::npos;
  EXPECT_TRUE(asked);
  EXPECT_NE(Text("Report.txt").find("Day Book"), std::string::npos);
}

TEST_F(RptoRun, FileNamePromptRefusesTheSystemsFiles) {
  // Files of the system that are there: a program two folders up (reached
  // through the parent folder), the list sort file, the title picture.
  folder_.WriteText("fima.dat", "program");
  folder_.WriteText("SRTFILE", "sort");
  // The last part of the folder's own path. Going up and back down through it names a file of this
  // folder by a detour, which must be refused like the plain name.
  const std::string here = folder_.Path().substr(folder_.Path().rfind('/') + 1);
  const std::vector<std::string> names = {
      "prsc", "..\\" + here + "\\FIMA.DAT", "..\\..\\fima.dat", "srtfile", "C:\\x\\Logo", "orvanta.lck", "srtspill"};
  // Backspace empties the field, then the name; each refusal asks again.
  std::string script = kOpenPrintMenu + "key Enter\n";
  // The snapshot is taken while the message is up, and the Enter after it closes the message and
  // leads back to the prompt. Each name has its own snapshot number, since all of them are looked
  // at after the one run.
  for (std::size_t i = 0; i < names.size(); ++i)
    script += "key Backspace\ntext " + names[i] + "\nkey Enter\nkey y\nwait 1\nsnap refused" + std::to_string(i) +
              "\nkey Enter\n";
  // An ordinary name at the end shows that the prompt still works after the refusals.
  script += "key Backspace\ntext out.txt\nkey Enter\nkey y\n" + kLetPrintFinish + kLeave;
  const std::vector<uint8_t> request = EncodePrintRequest(Request(kReportTrialBalance, 4));
  fixture::ProgramRun run = Run(request, script);
  // Refused names do not count as failed prints.
  ASSERT_EQ(run.status, 0) << run.errors;
  // Upper and lower case make no difference, and a name such as "orvanta.lck" is refused although
  // this test creates no such file: the name decides. The refusal also has to come in place of the
  // question about replacing, which could otherwise be answered with yes.
  for (std::size_t i = 0; i < names.size(); ++i) {
    bool refused = false, asked = false;
    for (const std::string& row : Snapshot("refused" + std::to_string(i))) {
      refused |= row.find("File Of The System") != std::string::npos;
      asked |= row.find("File Already Exists") != std::string::npos;
    }
    EXPECT_TRUE(refused) << names[i];
    EXPECT_FALSE(asked) << names[i];
  }
  // The exchange file was the first name tried and must still hold the request, byte for byte.
  EXPECT_EQ(folder_.Reply(), request);
  EXPECT_EQ(Text("fima.dat"), "program");
  EXPECT_EQ(Text("SRTFILE"), "sort");
  EXPECT_NE(Text("out.txt").find(BodyLine(4)), std::string::npos);
}

TEST_F(RptoRun, FileThatCannotBeCreatedIsSaidAndTheNameAskedAgain) {
  // A folder of that name is no file to replace: no question, and it cannot be opened.
  folder_.MakeFolder("sub");
  // The failure is told in two steps, first that the file cannot be opened and then the system's
  // reason, with an Enter after each. The snapshots lie between these keys, so a changed number of
  // messages would shift what they show.
  const std::string script = kOpenPrintMenu +
                             "key Enter\nkey Backspace\ntext sub\nkey Enter\nkey y\nwait 1\nsnap first\n" +
                             "key Enter\nwait 1\nsnap second\nkey Enter\nwait 1\nsnap again\n" + "key Enter\nkey y\n" +
                             kLetPrintFinish + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 4), script);
  // Zero in spite of the failed opening, since the print that followed went through.
  ASSERT_EQ(run.status, 0) << run.errors;
  auto shows = [&](const std::string& snap, const std::string& text) {
    for (const std::string& row : Snapshot(snap))
      if (row.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shows("first", "Can Not Open File"));
  EXPECT_FALSE(shows("first", "File Already Exists"));
  EXPECT_TRUE(shows("second", "Is a directory"));
  // The prompt proposes the standard name again, not the "sub" that failed, so a plain Enter is
  // enough for the last print.
  EXPECT_TRUE(shows("again", "File Name:    Report.txt"));
  EXPECT_NE(Text("Report.txt").find(BodyLine(4)), std::string::npos);
}

TEST_F(RptoRun, PrintingTwiceReadsTheBodyAgain) {
  // The menus keep their highlights: "Print", then "Print To Printer".
  const std::string script = kPrintToPrinter + "key Enter\nkey Enter\n" + kLetPrintFinish + kLeave;
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 90), script);
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string printed = Printed();
  // With the line end in the search, a longer line starting with the same text would not count.
  EXPECT_EQ(Occurrences(printed, BodyLine(90) + "\r\n"), 2);
  // Both prints go one after the other into the same output. Equal halves mean that the second
  // starts again with the title page and the first body line and has its page break at the same
  // place.
  EXPECT_EQ(printed.substr(0, printed.size() / 2), printed.substr(printed.size() / 2));
}

// Leaving without a print ends with status 0, and the printer's file is not even created.
TEST_F(RptoRun, EscInThePrintMenuPrintsNothing) {
  // then "Back" leaves as Esc does
  fixture::ProgramRun run = Run(Request(kReportTrialBalance, 3), kOpenPrintMenu + "key Esc\nkey Down\nkey Enter\n");
  EXPECT_EQ(run.status, 0) << run.errors << run.output;
  EXPECT_FALSE(folder_.Exists("printer.out"));
}

}  // namespace
