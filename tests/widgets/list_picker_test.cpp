// The list picker: sorted presentation, the empty list, printing, report
// headings, the title trail, the quit question, and the idle log-out.
#include "widgets/list_picker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/exchange_file.h"
#include "tests/support/headless_run.h"
#include "tests/support/temp_folder.h"
#include "tests/widgets/test_hooks.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// The picker window of these tests: (150, 54)-(500, 400), gaps 10; row i's
// text at y = 82 + 18 i.
constexpr int kX1 = 150, kY1 = 54, kX2 = 500, kY2 = 400;
int RowTextY(int row) { return kY1 + 28 + row * 18; }

// The picker gets the vector's own storage, not a copy, so any sorting happens in the caller's
// table. That is why items is passed by non-const reference and why a test can compare its order
// afterwards.
int16_t Pick(std::vector<const char*>& items, int preselected, uint8_t sorted, int16_t reportType = 0,
             uint8_t print = 0, const char* totalLine = "") {
  return PickFromList({kX1, kY1, kX2, kY2}, items.data(), static_cast<int16_t>(items.size()),
                      {.saveBackground = 1,
                       .preselected = static_cast<int16_t>(preselected),
                       .sorted = sorted,
                       .print = print,
                       .reportType = reportType,
                       .totalLine = totalLine});
}

// Looks for a text drawn anywhere on the screen; the whole string must match, so a longer text
// that contains it does not count.
bool Drawn(const std::string& trace, const std::string& text) {
  for (const auto& t : widget_test::DrawnTexts(trace)) {
    if (t.text == text) return true;
  }
  return false;
}

// Both preselected and expected are indexes into texts as listed, not rows of the sorted display.
struct SortCase {
  std::string name;
  std::vector<std::string> texts;
  int preselected;
  std::string script;
  int expected;  // the caller's index
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortedPicker : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortedPicker, AnswersTheCallersIndexAndKeepsItsOrder) {
  const SortCase c = GetParam();
  auto run = RunHeadless(c.script, [&c](Probe& probe) {
    screenDirty = 1;
    std::vector<const char*> items;
    // The table holds pointers into the strings of c, which outlives the run.
    for (const std::string& t : c.texts) items.push_back(t.c_str());
    // The comparison below is between pointers, not texts, so two equal texts that had changed
    // places would be noticed as well.
    const std::vector<const char*> before = items;
    probe.Equal(Pick(items, c.preselected, 1), c.expected, "answer");
    probe.Check(items == before, "the caller's table is in its own order again");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// "b", "A", "c" are shown as A, b, c. Preselected 2 is "c" on the last row; Up moves to "b", which
// is index 0 for the caller. In "x", "a", "x" the bar starts on the first "x", and Down reaches
// the second, index 2, although the texts are equal. Esc answers -3, whatever was selected.
INSTANTIATE_TEST_SUITE_P(
    Picks, SortedPicker,
    ::testing::Values(SortCase{"PreselectedFollowsItsItem", {"b", "A", "c"}, 2, "key Enter\n", 2},
                      SortCase{"PickInSortedOrder", {"b", "A", "c"}, 2, "key Up\nkey Enter\n", 0},
                      SortCase{"UpWrapsToFirstOfSorted", {"b", "A", "c"}, 0, "key Home\nkey Up\nkey Enter\n", 1},
                      SortCase{"EqualTextsStayApart", {"x", "a", "x"}, 0, "key Down\nkey Enter\n", 2},
                      SortCase{"Esc", {"b", "A", "c"}, 1, "key Esc\n", -3}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(SortedPicker, ShowsTheItemsInAlphabeticalOrder) {
  auto run = RunHeadless("key Enter\n", [](Probe& probe) {
    screenDirty = 1;
    std::vector<const char*> items = {"b", "A", "c"};
    probe.Equal(Pick(items, 2, 1), 2, "answer");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // With case ignored "A" comes before "b"; the rows are read from the trace by their height, so
  // this checks the display, not the table.
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTextY(0)), "A");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTextY(1)), "b");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTextY(2)), "c");
}

TEST(ItemSort, ExchangeSortIgnoresCaseAndCarriesTheSelection) {
  std::vector<const char*> items = {"delta", "Alpha", "charlie", "Bravo"};
  int16_t preselected = 2;
  // The selection goes in and out through the same argument, as an index before and after sorting.
  // "charlie" is third in both orders, so it stays 2.
  SortItemsKeepingSelection(items.data(), 4, preselected);
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.end()),
            (std::vector<std::string>{"Alpha", "Bravo", "charlie", "delta"}));
  EXPECT_EQ(preselected, 2);
  EXPECT_EQ(FindItemText(items.data(), "delta", 4), 3);
  // Unlike the sort, the search heeds case: "delta" is found on row 3 but "Delta" is not, and a
  // miss is -1.
  EXPECT_EQ(FindItemText(items.data(), "Delta", 4), -1);
}

TEST(PickFromList, EmptyListWaitsForAKeyAndAnswersMinusOne) {
  auto run = RunHeadless("key x\n", [](Probe& probe) {
    std::vector<const char*> items;
    // With no items, data() may be null, so the count of 0 has to be enough for the picker. Its
    // answer of -1 differs from the -3 of Esc.
    probe.Equal(PickFromList({kX1, kY1, kX2, kY2}, items.data(), 0, {.saveBackground = 1}), -1, "answer");
    probe.Check(pc::ScriptUsedUp(), "waited for the key");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Drawn(run.trace, "No Option To Display")) << run.trace;
}

// The list goes to printing whole, with the request's texts, and nothing
// is drawn.
TEST(PickFromList, PrintingDrawsNothing) {
  auto run = RunHeadless("", [](Probe& probe) {
    // A painted pattern makes a stray drawing visible that could go unnoticed on a blank screen.
    widget_test::PaintPattern();
    const auto before = widget_test::GrabScreen();
    std::vector<const char*> items = {"one", "two"};
    // The script is empty, so this call has to return without a key being pressed. It answers -3,
    // as Esc does, because nothing was picked.
    probe.Equal(PickFromList({kX1, kY1, kX2, kY2}, items.data(), 2,
                             {.titled = 1,
                              .title = "Trial Balance",
                              .saveBackground = 1,
                              .print = 1,
                              .printTextA = "Company",
                              .printTextB = "As On 31-03-2004",
                              .reportType = 4,
                              .totalLine = "Total 100"}),
                -3, "answer");
    widget_test::ExpectScreenPutBack(probe, before);
    // The test hooks record what the picker hands over for printing, which lets the test check the
    // call count and the request's fields without any paper.
    probe.Equal(widget_test::printReportCalls, 1, "lists printed");
    probe.Equal(widget_test::printedCount, 2, "rows printed");
    probe.Equal(widget_test::printedFirstRow, std::string("one"), "first row");
    probe.Equal(widget_test::printedTitle, std::string("Trial Balance"), "title");
    probe.Equal(widget_test::printedTextA, std::string("Company"), "first text");
    probe.Equal(widget_test::printedTextB, std::string("As On 31-03-2004"), "sub-title");
    probe.Equal(widget_test::printedReportType, 4, "report type");
    probe.Equal(widget_test::printedTotalLine, std::string("Total 100"), "total line");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// The two flags are separate because a type can have headings without a total line, as type 5
// does.
struct HeadingCase {
  std::string name;
  int16_t reportType;
  bool heading, totalLine;
};

void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }

class ReportHeadings : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(ReportHeadings, DrawsWhatTheTypeAsks) {
  const HeadingCase c = GetParam();
  auto run = RunHeadless("key Esc\n", [&c](Probe& probe) {
    screenDirty = 1;
    widget_test::titleBarCalls = 0;
    // The reply's two heading lines wait in the exchange file.
    fixture::ScopedCurrentDirectory here(probe.Folder());
    // The file is two slots of 80 bytes, one for each heading line; the zeros behind the 11
    // letters end the text.
    std::vector<uint8_t> headings(160, 0);
    std::memcpy(headings.data(), "Heading One", 11);
    std::memcpy(headings.data() + 80, "Heading Two", 11);
    fixture::WriteHostFile(probe.Folder() + "/prsc", headings);
    // The reopening comes after the folder has been made current and prsc written, so that the
    // picker reads these headings and not those of a file opened before.
    ReopenExchangeFile();
    std::vector<const char*> items = {"Cash", "Bank"};
    // The total line is passed for every type, so whether it appears is decided by the report type
    // alone.
    probe.Equal(Pick(items, 0, 0, c.reportType, 0, "Total 100.00"), -3, "answer");
    // A report list clears its screen (with the title bar) at the start and
    // the end.
    probe.Equal(widget_test::titleBarCalls, c.heading ? 1 : 0, "title bars drawn");
    probe.Equal(widget_test::printReportCalls, 0, "lists printed");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // Comparing with the flag checks both ways: the text must be there for the types that ask for it
  // and absent for the others. The total line stands 6 pixels below the window's lower edge.
  EXPECT_EQ(widget_test::HasText(run.trace, 4, kY2 + 6, 1, "Total 100.00"), c.totalLine) << run.trace;
  EXPECT_EQ(widget_test::HasText(run.trace, 18, 65, 3, "Heading One"), c.heading) << run.trace;
  EXPECT_EQ(widget_test::HasText(run.trace, 18, 85, 3, "Heading Two"), c.heading) << run.trace;
}

INSTANTIATE_TEST_SUITE_P(Types, ReportHeadings,
                         ::testing::Values(HeadingCase{"PlainList", 0, false, false},
                                           HeadingCase{"LedgerMonths", 3, false, false},
                                           HeadingCase{"TrialBalance", 4, true, true},
                                           HeadingCase{"DayBookHasNoTotal", 5, true, false},
                                           HeadingCase{"GroupSummary", 7, true, true}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(RunListWindow, TitleTrailOfDepthTwo) {
  auto run = RunHeadless("key Esc\n", [](Probe& probe) {
    screenDirty = 1;
    // Depth 2 means that entries 0 and 1 are in use, so the window's own title, "Display", is
    // stored as entry 2.
    titleTrailDepth = 2;
    std::strcpy(titleTrail[0], "Main");
    std::strcpy(titleTrail[1], "Reports");
    // The flag asks for the trail to be drawn once; the run clears it, which is checked below.
    titleTrailPending = 1;
    std::vector<const char*> items = {"Trial Balance", "Day Book"};
    ListWindow window;
    ListWindow::Create(&window, 300, 128, 500, 388);
    probe.Equal(RunListWindow(
                    window, items.data(), 2,
                    {.topGap = 25, .rowGap = 20, .titled = 1, .title = "Display", .saveBackground = 1, .drawTrail = 1}),
                -3, "answer");
    // RunListWindow gives its answer without disposing of the window; closing and destroying it is
    // left to the caller, in this order.
    window.Close();
    window.Destroy(0);
    probe.Equal(static_cast<int>(titleTrailPending), 0, "trail pending");
    probe.Equal(std::string(titleTrail[2]), std::string("Display"), "trail entry");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The window was asked for at y 128, so the two trail lines stand at 128 - 40 = 88 and 128 - 26
  // = 102, 14 pixels apart.
  EXPECT_FALSE(widget_test::TraceLines(run.trace, "text 300 88 ").empty()) << run.trace;   // "Main", 40 above
  EXPECT_FALSE(widget_test::TraceLines(run.trace, "text 300 102 ").empty()) << run.trace;  // 26 above
  EXPECT_TRUE(Drawn(run.trace, "Main"));
  EXPECT_TRUE(Drawn(run.trace, "Reports"));
}

// The quit question's "No" at (332, 266) lies on row 10 of the list: the
// press that answered it must not come back as a pick.
TEST(PickFromList, QuitQuestionAndTheClickThatAnsweredIt) {
  struct Case {
    std::string script;
    int expected;
  };
  // After a refused quit the list goes on, and Enter then answers 0 even though row 3 was
  // preselected. In the last script a press on "No" that leaked into the list would answer 10
  // instead: row 10's text is at 82 + 18 * 10 = 262, close to the click at 266.
  const std::vector<Case> cases = {
      {"key Esc\nkey n\nwait 1\nkey Enter\n", 0},
      {"key Esc\nkey y\n", -3},
      {"key Down\nkey Esc\n" + widget_test::Click(332, 266) + "wait 1\nkey Enter\n", 0},
  };
  for (const Case& c : cases) {
    auto run = RunHeadless(c.script, [&c](Probe& probe) {
      screenDirty = 1;
      std::vector<std::string> texts;
      // Sixteen items make sure that there is a row 10 under the click.
      for (int i = 0; i < 16; ++i) texts.push_back("Account " + std::to_string(i));
      std::vector<const char*> items;
      for (const std::string& t : texts) items.push_back(t.c_str());
      // The flag holds for one picker call, so it is set again in each run; it must be cleared
      // whether the quit is confirmed or refused.
      askQuitOnPickerEsc = 1;
      probe.Equal(Pick(items, 3, 0), c.expected, "answer");
      probe.Equal(static_cast<int>(askQuitOnPickerEsc), 0, "quit question cleared");
    });
    EXPECT_EQ(run.status, 0) << c.script;
    EXPECT_EQ(run.failures, "") << c.script;
    // Row 7's text is at y 208 too (82 + 18 * 7), so the extra argument 6 is needed to tell the
    // question from the item.
    EXPECT_EQ(widget_test::TextOnRow(run.trace, 208, 6), "    Quit Y/N") << c.script;
  }
}

TEST(PickFromList, IdleLogOutEndsWithoutTheQuitQuestion) {
  // The wait of 70 outlasts the limit of one minute set below, with no key pressed in between.
  auto run = RunHeadless("wait 70\n", [](Probe& probe) {
    screenDirty = 1;
    widget_test::logOutMinutes = 1;
    keyPanelActive = 1;
    askQuitOnPickerEsc = 1;
    std::vector<const char*> items = {"one", "two"};
    // The log-out answers -1, not the -3 of Esc, so a caller can tell the two apart.
    probe.Equal(Pick(items, 0, 1), -1, "answer");
    // The key panel was on before the call, and must be on again even when the list ends by
    // log-out.
    probe.Equal(static_cast<int>(keyPanelActive), 1, "key panel back on");
    probe.Equal(static_cast<int>(askQuitOnPickerEsc), 0, "quit question cleared");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, 208, 6), "");
}

// The menu window (300, 100)-(500, 360) with gaps 25 and 20 shows six rows
// (the last row index is 5); the list is placed from the rectangle the
// window was asked for, not the one opening gave it (widened for a long
// title, moved below the title bar).
TEST(RunListWindow, LaysOutTheListFromTheRequestedRectangle) {
  ListWindow window;
  ListWindow::Create(&window, 300, 100, 500, 360);
  const ListWindowOptions options{.topGap = 25, .rowGap = 20, .textXOffset = 15, .preselected = 2};
  // The result is the index of the last row, not a count: 5 stands for six rows.
  EXPECT_EQ(RowsThatFit(window, options), 5);
  window.x2 = 620;  // as Open leaves a titled window
  window.y1 = 115;
  const char* items[] = {"a", "b", "c"};
  const ScrollingListOptions list = ListInWindow(window, items, 3, 2, options);
  // The list starts at 300 + 15 = 315 and 100 + 8 = 108 and ends at the requested 500. Had the
  // opened rectangle been used, y1 would be 123 and x2 620.
  EXPECT_EQ(list.area.x1, 315);
  EXPECT_EQ(list.area.y1, 108);
  EXPECT_EQ(list.area.x2, 500);
  EXPECT_EQ(list.area.y2, 360);
  // lastItem is an index too, so three items give 2.
  EXPECT_EQ(list.lastItem, 2);
  EXPECT_EQ(list.lastRow, 2);
  EXPECT_EQ(list.preselected, 2);
  EXPECT_EQ(list.topGap, 25);
  EXPECT_EQ(list.rowGap, 20);
  ListWindow low;
  ListWindow::Create(&low, 300, 100, 500, 160);
  // A window only 60 pixels high has no room for a second row, so the last row index falls below
  // 1.
  EXPECT_LT(RowsThatFit(low, options), 1);
  window.Destroy(0);
  low.Destroy(0);
}

}  // namespace
