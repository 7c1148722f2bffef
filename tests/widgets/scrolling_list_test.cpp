// The scrolling list driven by scripted keys and clicks: where the bar
// starts, how it moves, what each way of picking answers, and its ends;
// then its rows painted (hotkey marks, "~~" rule rows, rows too long for
// the window) and the searches by hotkey and first letter.
#include "widgets/scrolling_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/keys_mouse.h"
#include "tests/support/headless_run.h"
#include "tests/widgets/test_hooks.h"
#include "widgets/key_panel.h"
#include "widgets/key_wait.h"
#include "widgets/list_picker.h"
#include "widgets/program_hooks.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// The list window of these tests: (100, 50)-(400, 280), top and row gaps
// 10, so ten rows show; row i's text is drawn at y = 78 + 18 i.
constexpr int kX1 = 100, kY1 = 50, kX2 = 400, kY2 = 280;
// Rows are 18 pixels apart: an 8-pixel text line plus the row gap of 10. Row 9, the last one
// shown, lies at 50 + 28 + 162 = 240; row 10 would lie at 258.
int RowTextY(int row) { return kY1 + 8 + 20 + row * 18; }
// A point inside row i, as a press must fall strictly inside the row.
int RowClickY(int row) { return RowTextY(row) + 4; }

// The names count from 0 while the list answers from 1, so picking "Item 30" answers 31. The texts
// share the initial 'I', which the search by first letter relies on in one case.
std::vector<std::string> NumberedItems(int count) {
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "Item %02d", i);
    texts.push_back(text);
  }
  return texts;
}

// One scripted run of the list. The preselected row is an index from 0; the expected answer is the
// picked row counted from 1, or a negative number when the list ends without a pick, such as -3
// for Esc.
struct ListCase {
  std::string name;
  std::vector<std::string> items;
  int preselected;
  // As the cases use them, a row of kind 1 can be picked, kind 0 is passed over by the bar, and
  // kind 2 can hold the bar but refuses Enter, clicks and its hotkey.
  std::vector<uint8_t> rowTypes;  // none: row kinds not in use
  std::string script;
  int expected;
  // False does not demand silence: the sound is checked just for the cases that set it.
  bool beeps = false;  // a refused key is heard
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// Runs a one-column list in the test window; the answer, and the trace.
int RunList(const std::vector<std::string>& texts, int preselected, const std::vector<uint8_t>& rowTypes,
            uint8_t twoColumns = 0, int x1 = kX1, int y1 = kY1, int x2 = kX2, int y2 = kY2) {
  // The pointers borrow the characters of the caller's strings, which must stay alive and
  // unchanged until the list has answered.
  std::vector<const char*> items;
  for (const std::string& t : texts) items.push_back(t.c_str());
  ListWindow window;
  ListWindow::Create(&window, x1, y1, x2, y2);
  // An empty vector means that row kinds are off, and both tables are then null. Otherwise the
  // same table serves both columns.
  const uint8_t* types = rowTypes.empty() ? nullptr : rowTypes.data();
  const int16_t r = RunListWindow(window, items.data(), static_cast<int16_t>(items.size()),
                                  {.saveBackground = 1,
                                   .preselected = static_cast<int16_t>(preselected),
                                   .twoColumns = twoColumns,
                                   .columnWidth = static_cast<int16_t>(twoColumns ? 290 : 0),
                                   .columnGap = static_cast<int16_t>(twoColumns ? 12 : 0),
                                   .useRowTypes = !rowTypes.empty(),
                                   .rowTypes1 = types,
                                   .rowTypes2 = types});
  window.Close();
  window.Destroy(0);
  return r;
}

class ScrollingListKeys : public ::testing::TestWithParam<ListCase> {};

TEST_P(ScrollingListKeys, Answers) {
  const ListCase c = GetParam();
  auto run = RunHeadless(c.script, [&c](Probe& probe) {
    screenDirty = 1;
    probe.Equal(RunList(c.items, c.preselected, c.rowTypes), c.expected, "answer");
    // A click is answered on its press, before its release.
    const bool endsInClick = c.script.size() >= 8 && c.script.compare(c.script.size() - 8, 8, "release\n") == 0;
    // Having used up the script shows that an ignored key or click did not end the list early.
    // Scripts ending in a click are left out, since the release is still unread when the press has
    // been answered. The size is tested before the subtraction because it is unsigned and would
    // wrap on a shorter script.
    if (!endsInClick) probe.Check(pc::ScriptUsedUp(), "answered before the last event");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // Beep drops keys typed ahead, so the scripts of these cases put a wait between the refused key
  // and the Enter that follows.
  if (c.beeps) {
    EXPECT_FALSE(widget_test::TraceLines(run.trace, "tone 100").empty());
  }
}

// Forty items overflow the ten-row window, so the cases with this list scroll; the five below fit,
// which changes how the ends behave.
const std::vector<std::string> kForty = NumberedItems(40);
const std::vector<std::string> kFive = NumberedItems(5);
// "banana" and "blue" share an initial at indexes 1 and 3, so a search for 'b' shows where it
// starts and whether it wraps.
const std::vector<std::string> kFruit = {"apple", "banana", "cherry", "blue"};
// The mark in "Be%ta" makes 't' the hotkey, so a match on the hotkey cannot be mistaken for one on
// the initial.
const std::vector<std::string> kHotkeys = {"%Alpha", "Be%ta", "%Gamma"};

// The bar wraps at the ends of a list that fits and stops there in one that scrolls: Down on the
// last row gives 1 with five items but 40 with forty. In ScrollsUpOnFirstRow the view starts at
// index 21 with the bar on 30. Nine Ups bring the bar to the top row, and the tenth scrolls to
// index 20, which answers 21. An index of 40 is one past the end and falls back to the first row.
INSTANTIATE_TEST_SUITE_P(
    Moves, ScrollingListKeys,
    ::testing::Values(ListCase{"EnterOnPreselected", kForty, 30, {}, "key Enter\n", 31},
                      ListCase{"PreselectedOutOfRangeStartsAtTop", kForty, 40, {}, "key Enter\n", 1},
                      ListCase{"FitsDownWrapsToFirst", kFive, 4, {}, "key Down\nkey Enter\n", 1},
                      ListCase{"FitsUpWrapsToLast", kFive, 0, {}, "key Up\nkey Enter\n", 5},
                      ListCase{"FitsHomeDoesNothing", kFive, 3, {}, "key Home\nkey Enter\n", 4},
                      ListCase{"ScrollsDownOnLastRow", kForty, 9, {}, "key Down\nkey Enter\n", 11},
                      ListCase{"ScrollsNoWrapAtLastItem", kForty, 39, {}, "key Down\nkey Enter\n", 40},
                      ListCase{"ScrollsNoWrapAtFirstItem", kForty, 0, {}, "key Up\nkey Enter\n", 1},
                      ListCase{"ScrollsUpOnFirstRow",
                               kForty,
                               30,
                               {},
                               "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"
                               "key Up\nkey Up\nkey Up\nkey Enter\n",
                               21},
                      ListCase{"End", kForty, 0, {}, "key End\nkey Enter\n", 40},
                      ListCase{"HomeFromScrolledView", kForty, 35, {}, "key Home\nkey Enter\n", 1},
                      ListCase{"Esc", kForty, 3, {}, "key Esc\n", -3}),
    [](const auto& testInfo) { return testInfo.param.name; });

// With row kinds in use the bar does not wrap even though five rows fit: a step with no row to go
// to beeps and leaves the bar alone. In EnterIgnoredOnReachableRow the bar stops on index 1, of
// kind 2, where Enter does nothing; the next Down and Enter answer 3. In InitialSkipsSkippedRows
// 'b' passes "banana", of kind 0, and lands on "blue", which answers 4.
INSTANTIATE_TEST_SUITE_P(
    RowTypes, ScrollingListKeys,
    ::testing::Values(
        ListCase{"DownSkipsToFourth", kFive, 0, {1, 0, 0, 1, 1}, "key Down\nkey Enter\n", 4},
        ListCase{"UpSkipsBackToFirst", kFive, 3, {1, 0, 0, 1, 1}, "key Up\nkey Enter\n", 1},
        ListCase{"UpOnFirstBeeps", kFive, 0, {1, 0, 0, 1, 1}, "key Up\nwait 1\nkey Enter\n", 1, true},
        ListCase{"DownPastLastChoosableBeeps", kFive, 3, {1, 0, 0, 1, 3}, "key Down\nwait 1\nkey Enter\n", 4, true},
        ListCase{
            "EnterIgnoredOnReachableRow", kFive, 0, {1, 2, 1, 1, 1}, "key Down\nkey Enter\nkey Down\nkey Enter\n", 3},
        ListCase{"ClickOnReachableRowKeepsBar",
                 kFive,
                 0,
                 {1, 2, 1, 1, 1},
                 widget_test::Click(150, RowClickY(1)) + "key Enter\n",
                 1},
        ListCase{"HotkeyOnSkippedRowIgnored", kHotkeys, 0, {1, 0, 1}, "key t\nkey g\n", 3},
        ListCase{"HotkeyOnReachableRowIgnored", kHotkeys, 0, {1, 2, 1}, "key t\nkey Esc\n", -3},
        ListCase{"InitialSkipsSkippedRows", kFruit, 0, {1, 0, 1, 1}, "key b\nkey Enter\n", 4},
        ListCase{"EscWithRowTypes", kFive, 0, {1, 0, 0, 1, 1}, "key Esc\n", -3}),
    [](const auto& testInfo) { return testInfo.param.name; });

// An initial moves the bar and still needs Enter, while a hotkey or a click on a row answers at
// once. The search for an initial begins after the bar: from "banana", 'b' finds "blue", and from
// "blue" it wraps to "banana". In ClickInScrolledView the view starts at index 21, so its top row
// answers 22. The click between rows falls at y 92, between the text of row 0 at 78 and of row 1
// at 96.
INSTANTIATE_TEST_SUITE_P(
    Letters, ScrollingListKeys,
    ::testing::Values(
        ListCase{"InitialFindsNext", kFruit, 0, {}, "key b\nkey Enter\n", 2},
        ListCase{"InitialAnyCase", kFruit, 0, {}, "key B\nkey Enter\n", 2},
        ListCase{"InitialAfterCurrent", kFruit, 1, {}, "key b\nkey Enter\n", 4},
        ListCase{"InitialWrapsOnce", kFruit, 3, {}, "key b\nkey Enter\n", 2},
        ListCase{"InitialNotFoundStays", kFruit, 2, {}, "key z\nkey Enter\n", 3},
        ListCase{"InitialScrollsIntoView", kForty, 0, {}, "key i\nkey Enter\n", 2},
        ListCase{"HotkeyAnswersAtOnce", kHotkeys, 0, {}, "key T\n", 2},
        ListCase{"HotkeyFarBelow", kHotkeys, 0, {}, "key g\n", 3},
        ListCase{"ClickOnRow", kForty, 0, {}, widget_test::Click(150, RowClickY(4)), 5},
        ListCase{"ClickInScrolledView", kForty, 30, {}, widget_test::Click(150, RowClickY(0)), 22},
        ListCase{"ClickBetweenRowsIgnored", kForty, 0, {}, widget_test::Click(150, RowTextY(1) - 4) + "key Enter\n", 1},
        ListCase{"ClickLeftOfListIgnored", kForty, 0, {}, widget_test::Click(90, RowClickY(2)) + "key Enter\n", 1},
        ListCase{"SecondClickOnSamePixelTaken",
                 kFive,
                 0,
                 {1, 2, 1, 1, 1},
                 widget_test::Click(150, RowClickY(2)) + widget_test::Click(150, RowClickY(2)),
                 3}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Position and text must match one drawn piece exactly, so a string drawn in several parts is not
// found. The colour is left out, so these checks do not pin it.
bool HasTextAnyColour(const std::string& trace, int x, int y, const std::string& text) {
  for (const auto& t : widget_test::DrawnTexts(trace)) {
    if (t.x == x && t.y == y && t.text == text) return true;
  }
  return false;
}

// The preselected index 30 goes to the bottom row, so the view starts at 30 - 9 = 21. That leaves
// 21 items hidden above and 40 - 21 - 10 = 9 below, the two counts looked for at the end.
TEST(ScrollingList, PreselectedThirtyOfFortyShowsItemsTwentyOneToThirty) {
  auto run = RunHeadless("key Enter\n", [](Probe& probe) {
    screenDirty = 1;
    probe.Equal(RunList(kForty, 30, {}), 31, "answer");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTextY(0)), "Item 21");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTextY(9)), "Item 30");
  // Nothing at the eleventh row's place shows that the view stops at ten rows.
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTextY(10)), "");
  // The hidden-row counts at the right edge: above, then below.
  EXPECT_TRUE(HasTextAnyColour(run.trace, kX2 - 64, kY1 + 8 + 10 - 4, "021...")) << run.trace;
  EXPECT_TRUE(HasTextAnyColour(run.trace, kX2 - 64, kY2 - 13, "009...")) << run.trace;
}

// The list opens with 9 items hidden below, so a count of 30 can come only from the redraw after
// Home, when the view starts at index 0 and 40 - 10 items lie under it.
TEST(ScrollingList, CountsFollowTheView) {
  auto run = RunHeadless("key Home\nkey Esc\n", [](Probe& probe) {
    screenDirty = 1;
    probe.Equal(RunList(kForty, 30, {}), -3, "answer");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(HasTextAnyColour(run.trace, kX2 - 64, kY2 - 13, "030...")) << run.trace;
}

// Copying leaves the list open, so Esc still has to close it with -3. The clipboard kind is set to
// 6 first, so that a 1 afterwards must come from the copy.
TEST(ScrollingList, CtrlAAndAltCCopyTheItemUnderTheBar) {
  for (const char* key : {"Ctrl+A", "Alt+C"}) {
    auto run = RunHeadless(std::string("key End\nkey ") + key + "\nkey Esc\n", [](Probe& probe) {
      screenDirty = 1;
      clipboardKind = 6;
      probe.Equal(RunList(kForty, 0, {}), -3, "answer");
      probe.Equal(std::string(clipboardText), std::string("Item 39"), "clipboard");
      probe.Equal(static_cast<int>(clipboardKind), 1, "clipboard kind");
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.failures, "") << key;
  }
}

// Two columns of 12 rows in (10, 50)-(630, 330): the second column begins
// right of x 323.
struct TwoColumnCase {
  // Rows of the second column are numbered on from the first: with 12 rows, index 2 answers 3 in
  // the first column and 12 + 3 = 15 in the second.
  std::string name;
  std::string script;
  int expected;
};

void PrintTo(const TwoColumnCase& c, std::ostream* os) { *os << c.name; }

class TwoColumns : public ::testing::TestWithParam<TwoColumnCase> {};

TEST_P(TwoColumns, Answers) {
  const TwoColumnCase c = GetParam();
  auto run = RunHeadless(c.script, [&c](Probe& probe) {
    screenDirty = 1;
    std::vector<std::string> texts = NumberedItems(12);
    // A marked text at index 2 gives the hotkey cases a 'q' to find; it answers 3 or 15 depending
    // on the column that holds the bar.
    texts[2] = "Row %q";
    probe.Equal(RunList(texts, 0, {}, 1, 10, 50, 630, 330), c.expected, "answer");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// Right and Left change the column and keep the row, so Right followed by two Downs reaches index
// 2 of the second column and answers 15.
INSTANTIATE_TEST_SUITE_P(
    Picks, TwoColumns,
    ::testing::Values(TwoColumnCase{"EnterInSecondColumn", "key Right\nkey Down\nkey Down\nkey Enter\n", 15},
                      TwoColumnCase{"ClickInSecondColumn", widget_test::Click(400, RowClickY(2)), 15},
                      TwoColumnCase{"HotkeyInSecondColumn", "key Right\nkey q\n", 15},
                      TwoColumnCase{"HotkeyInFirstColumn", "key q\n", 3},
                      TwoColumnCase{"LeftBackToFirstColumn", "key Right\nkey Left\nkey Down\nkey Enter\n", 2},
                      TwoColumnCase{"ClickInFirstColumn", widget_test::Click(200, RowClickY(2)), 3},
                      TwoColumnCase{"Esc", "key Right\nkey Esc\n", -3}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Row kinds in two columns: a row that cannot be picked beeps for Enter,
// clicks and hotkeys alike, and the bar stays.
TEST(TwoColumns, UnpickableRowsBeep) {
  // The three scripts try Enter, a click and the hotkey on the row at index 1. The wait lets the
  // beep pass before the next key, which it would otherwise drop.
  for (const std::string& script :
       {std::string("key Down\nkey Enter\nwait 1\nkey Esc\n"),
        widget_test::Click(200, RowClickY(1)) + "wait 1\nkey Enter\n", std::string("key q\nwait 1\nkey Esc\n")}) {
    auto run = RunHeadless(script, [&script](Probe& probe) {
      screenDirty = 1;
      std::vector<std::string> texts = NumberedItems(12);
      texts[1] = "Row %q";
      std::vector<uint8_t> types(12, 1);
      // Kind 2 lets Down bring the bar to this row, so that Enter is refused on the row itself.
      types[1] = 2;
      std::vector<const char*> items;
      for (const std::string& t : texts) items.push_back(t.c_str());
      ListWindow window;
      ListWindow::Create(&window, 10, 50, 630, 330);
      const int16_t r = RunListWindow(window, items.data(), 12,
                                      {.saveBackground = 1,
                                       .twoColumns = 1,
                                       .columnWidth = 290,
                                       .columnGap = 12,
                                       .useRowTypes = 1,
                                       .rowTypes1 = types.data(),
                                       .rowTypes2 = types.data()});
      window.Destroy(0);
      // The expected answer is read off the script. Those closed by Esc give -3; the click script
      // ends in Enter and gives 1, which shows that the refused click left the bar on the first
      // row.
      probe.Equal(r, script.rfind("key Esc") != std::string::npos ? -3 : 1, "answer");
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.failures, "") << script;
    EXPECT_FALSE(widget_test::TraceLines(run.trace, "tone 100").empty()) << script;
  }
}

// The wait of 70 outlasts the log-out limit of one minute. No key follows it, so the list has to
// end by itself.
TEST(ScrollingList, IdleLogOutEndsTheList) {
  auto run = RunHeadless("key Down\nwait 70\n", [](Probe& probe) {
    screenDirty = 1;
    widget_test::logOutMinutes = 1;
    probe.Equal(RunList(kForty, 0, {}), -1, "answer");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// F1 is a panel entry, its button the panel's top one: a menu's list lets
// the panel act on the key or a click (its beep is heard) and ends when the
// action left no company open (-1) or opened another one (-4); a picker
// switches the panel off.
TEST(ScrollingList, KeyPanelActsInMenusNotInPickers) {
  struct Case {
    std::string name;
    std::string script;
    bool picker;
    int16_t actionAnswer;
    bool actionCloses;
    int expected;
    int actions;
  };
  const std::string panelClick = widget_test::Click(590, 92);
  // An action answer of -1 does not end a menu's list by itself: with the company still open the
  // list goes on until Esc gives -3. The list ends with -1 when the action also closed the
  // company, and with -4 whenever the action answers -4. The picker cases use -4 too, so an action
  // run by mistake would also show in the answer.
  for (const Case& c : {Case{"Menu", "key F1\nwait 1\nkey Esc\n", false, -1, false, -3, 1},
                        Case{"MenuCompanyClosed", "key F1\n", false, -1, true, -1, 1},
                        Case{"MenuCompanyChanged", "key F1\n", false, -4, false, -4, 1},
                        Case{"MenuClickDone", panelClick + "wait 1\nkey Esc\n", false, -1, false, -3, 1},
                        Case{"MenuClickCompanyClosed", panelClick, false, -1, true, -1, 1},
                        Case{"MenuClickCompanyChanged", panelClick, false, -4, false, -4, 1},
                        Case{"Picker", "key F1\nwait 1\nkey Esc\n", true, -4, false, -3, 0},
                        Case{"PickerClick", panelClick + "wait 1\nkey Esc\n", true, -4, false, -3, 0}}) {
    auto run = RunHeadless(c.script, [&c](Probe& probe) {
      screenDirty = 1;
      const char captions[1][kKeyPanelCaptionSize] = {"Help"};
      // Captions and key codes are matched by index, so the one code here belongs to "Help".
      const int16_t codes[1] = {kKeyF1};
      KeyPanel::Create(&keyPanel, 541, 83, 637, 383);
      keyPanel.Layout(captions, codes, 1);
      keyPanelActive = 1;
      widget_test::companyOpen = 1;
      widget_test::companyActionAnswer = c.actionAnswer;
      widget_test::companyActionCloses = c.actionCloses;
      std::vector<const char*> items = {"One", "Two"};
      // The same items and window go through both entry points, so a difference in the outcome
      // comes from how each treats the panel.
      const int r = c.picker ? PickFromList({kX1, kY1, kX2, kY2}, items.data(), 2, {.saveBackground = 1})
                             : RunList({"One", "Two"}, 0, {});
      probe.Equal(r, c.expected, "answer");
      probe.Equal(widget_test::companyActionCalls, c.actions, "company actions run");
      // The picker switches the panel off while it runs, so finding 1 here shows that it put the
      // flag back.
      probe.Equal(static_cast<int>(keyPanelActive), 1, "panel state kept");
    });
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.failures, "") << c.name;
    // Unlike the key cases, this compares both ways: a beep must be heard when an action ran and
    // must be absent when none did.
    EXPECT_EQ(!widget_test::TraceLines(run.trace, "tone 100").empty(), c.actions > 0) << c.name;
  }
}

// The calculator and the panel's actions wait for keys in their own boxes;
// an idle log-out there ends the list at once, with nothing copied.
TEST(ScrollingList, LogOutInsideTheCalculatorOrAPanelActionEndsTheList) {
  // Alt+C enters the calculator and F1 the panel's action. Either way the script then stays idle
  // past the one-minute limit.
  for (const bool calculator : {true, false}) {
    auto run = RunHeadless(std::string(calculator ? "key Alt+C\n" : "key F1\n") + "wait 70\n", [](Probe& probe) {
      screenDirty = 1;
      widget_test::logOutMinutes = 1;
      const char captions[1][kKeyPanelCaptionSize] = {"Help"};
      const int16_t codes[1] = {kKeyF1};
      KeyPanel::Create(&keyPanel, 541, 83, 637, 383);
      keyPanel.Layout(captions, codes, 1);
      keyPanelActive = 1;
      // The company menu: no company open before or after.
      widget_test::companyOpen = 0;
      // Both hooks wait in GetKey, so the log-out strikes inside the nested wait and the list must
      // notice it once the hook returns.
      widget_test::whileCalculating = [] { GetKey(); };
      widget_test::duringCompanyAction = [] { GetKey(); };
      clipboardKind = 6;
      probe.Equal(RunList(kForty, 0, {}), -1, "answer");
      // Alt+C normally copies the item and sets the kind to 1, so a 6 shows that the log-out came
      // before the copy.
      probe.Equal(static_cast<int>(clipboardKind), 6, "clipboard kind");
    });
    EXPECT_EQ(run.status, 0) << calculator;
    EXPECT_EQ(run.failures, "") << calculator;
  }
}

TEST(ScrollingList, StepFunctionsMoveTheViewOverSkippedRows) {
  // Six items in a view of three rows; items 1-3 are passed over.
  const uint8_t types[6] = {1, 0, 0, 0, 1, 1};
  // The bar's row plus top is the index of the item under it, and top + 3 + hidden stays 6, the
  // number of items. Both hold before and after the steps below.
  int16_t row = 0, top = 0, hidden = 3;
  // The step stops on the last skipped item, not on the choosable one: row 2 and top 1 make item
  // 3, one short of item 4. The last step remains to be taken.
  EXPECT_EQ(StepToNextChoosableRow(row, top, hidden, 0, types, types, 5, 2), 1);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(hidden, 2);
  row = 1, top = 3, hidden = 0;
  // Going up mirrors this: from item 4 it stops at row 0 and top 1, which is item 1, one short of
  // item 0.
  EXPECT_EQ(StepToPreviousChoosableRow(row, top, hidden, 0, types, types), 1);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(hidden, 2);
}

// The rows painted and searched, without the list around them.
namespace rows {

// A list at text origin x 100, top 50, to (500, 300), rows 12 apart.
constexpr int kX = 100, kTop = 50, kX2 = 500, kY2 = 300, kTopGap = 10, kRowGap = 12;
// Text lines are 8 pixels high and 12 apart, so the rows of these tests lie at y 60, 80, 100 and
// so on.
constexpr int RowTop(int i) { return kTop + kTopGap + i * (8 + kRowGap); }

// Paints the rows on a cleared screen and hands back the trace. The optional check runs inside the
// headless run, where the pixels can still be read.
widget_test::RunResult Paint(const std::vector<const char*>& items, uint8_t twoColumns,
                             const std::function<void(Probe&)>& check = {}) {
  return RunHeadless("", [&](Probe& probe) {
    gfx::ClearDevice();
    const int mouse = widget_test::MouseCounter();
    // DrawListItems takes the index of the last item, not the count, so the vector must not be
    // empty.
    DrawListItems(kX, kTop, kX2, kY2, items.data(), static_cast<int16_t>(items.size() - 1), kTopGap, kRowGap,
                  twoColumns, 7);
    probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
    if (check) check(probe);
  });
}

TEST(DrawListItems, DrawsHotkeysInYellowWithoutTheirMark) {
  auto run = Paint({"%Create Company", "B%ack", "Plain"}, 0, [](Probe& probe) {
    // A pixel on each side of every edge pins the filled area to (108, 58)-(492, 292), both
    // corners included.
    probe.Equal(gfx::GetPixel(kX + 8, kTop + 8), 7, "list area filled");
    probe.Equal(gfx::GetPixel(kX2 - 8, kY2 - 8), 7, "list area to (x2 - 8, y2 - 8)");
    probe.Equal(gfx::GetPixel(kX + 7, kTop + 8), 0, "left of the list area");
    probe.Equal(gfx::GetPixel(kX2 - 7, kY2 - 8), 0, "right of the list area");
    probe.Equal(gfx::GetPixel(kX + 8, kTop + 7), 0, "above the list area");
    probe.Equal(gfx::GetPixel(kX + 8, kY2 - 7), 0, "below the list area");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The hotkey takes the '%''s cell: C at x + 20, one cell left of where it
  // would stand after a drawn '%'.
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 20, RowTop(0), 14, "C"));
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTop(0), 1), "reate Company");
  // The hotkey is drawn as a capital whatever its case in the text: "B%ack" shows a yellow 'A' in
  // the second cell, and 'c' follows in the third.
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 28, RowTop(1), 14, "A"));
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 20, RowTop(1), 1, "B"));
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 36, RowTop(1), 1, "c"));
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTop(2)), "Plain");
}

TEST(DrawListItems, ShowsAPercentBeforeABlankOrAtTheEndInLightRed) {
  auto run = Paint({"12.5%", "5% of"}, 0);
  ASSERT_EQ(run.status, 0);
  // Such a percent is no hotkey mark and keeps its own cell: in "12.5%" it is the character at
  // index 4, so it stands at 100 + 20 + 32 = 152.
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 20 + 4 * 8, RowTop(0), 12, "%"));
  EXPECT_TRUE(widget_test::HasText(run.trace, kX + 20 + 8, RowTop(1), 12, "%"));
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTop(1)), "5% of");
}

TEST(DrawListItems, DrawsARuleRowAsItsSixLines) {
  // A report list as wide as the screen, so both amount columns show.
  constexpr int x = 10, top = 40;
  constexpr int rowTop = top + kTopGap + 2 * (8 + kRowGap);
  auto run = RunHeadless("", [](Probe& probe) {
    gfx::ClearDevice();
    const char* items[] = {"Capital Account", "Cash", "~~", "Total"};
    DrawListItems(x, top, 639, 300, items, 3, kTopGap, kRowGap, 0, 7);
    // With the rule row at y 90 the lines lie at 80, 78 and 62. The last is above the text of the
    // row before, at 70, and the other two are below it.
    for (int y : {rowTop - 10, rowTop - kRowGap, rowTop - kRowGap - 16}) {
      // Each line is drawn in both amount columns, from x + 253 to x + 308 and from x + 555 to x +
      // 610, ends included. The loop after this one tests the pixel just outside each end.
      for (int dx : {253, 280, 308, 555, 610}) {
        probe.Equal(gfx::GetPixel(x + dx, y), 1, "rule at " + std::to_string(x + dx) + "," + std::to_string(y));
      }
      for (int dx : {252, 309, 554, 611}) {
        probe.Equal(gfx::GetPixel(x + dx, y), 7,
                    "beside the rule at " + std::to_string(x + dx) + "," + std::to_string(y));
      }
    }
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(widget_test::TextOnRow(run.trace, rowTop), "");
}

TEST(DrawListItems, CutsALongRowAndShowsItOnTheStatusLine) {
  // Cells from x + 20; the cut comes where x + j * 8 + 36 > x2, at j = 46.
  const std::string longRow(60, 'x');
  auto run = Paint({longRow.c_str(), "short"}, 0);
  ASSERT_EQ(run.status, 0);
  // At j = 45 the sum is 100 + 360 + 36 = 496, still within 500; at 46 it is 504. Cells 0 to 45
  // are therefore drawn, 46 characters.
  EXPECT_EQ(widget_test::TextOnRow(run.trace, RowTop(0)), std::string(46, 'x'));
  EXPECT_TRUE(widget_test::HasText(run.trace, 10, 469, 1, longRow)) << run.trace;
}

TEST(DrawListItems, DrawsTheColumnSeparatorInTwoColumnMode) {
  // The line is two pixels wide, at x 408 and 409, and runs from y 32 to y 301, past the bottom of
  // the list.
  auto run = Paint({"a", "b"}, 1, [](Probe& probe) {
    probe.Equal(gfx::GetPixel(kX + 308, 150), 5, "separator");
    probe.Equal(gfx::GetPixel(kX + 309, 150), 5, "thick separator");
    // From listTop - topGap - 8 down to y2 + 1.
    probe.Equal(gfx::GetPixel(kX + 308, kTop - kTopGap - 8), 5, "separator top");
    probe.Equal(gfx::GetPixel(kX + 308, kTop - kTopGap - 9), 0, "above the separator");
    probe.Equal(gfx::GetPixel(kX + 308, kY2 + 1), 5, "separator bottom");
    probe.Equal(gfx::GetPixel(kX + 308, kY2 + 2), 0, "below the separator");
    // The line width is shared drawing state, so a thick setting left behind would also thicken
    // lines drawn later.
    probe.Equal(gfx::GetLineSettings().thickness, gfx::kNormalWidth, "line width back to normal");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// The fixed width of six characters, 48 pixels, lets a new count cover the old one at the same
// place.
TEST(DrawHiddenRowCount, PadsToThreeDigits) {
  auto run = RunHeadless("", [](Probe&) {
    gfx::SetColour(1);
    DrawHiddenRowCount(20, 30, 5, 7);
    DrawHiddenRowCount(20, 40, 123, 7);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(widget_test::HasText(run.trace, 20, 30, 1, "005..."));
  EXPECT_TRUE(widget_test::HasText(run.trace, 20, 40, 1, "123..."));
}

TEST(ShowLongItemOnStatusLine, ShowsOnlyTextsLongerThanTheWindow) {
  auto run = RunHeadless("", [](Probe& probe) {
    const char* items[] = {"Short", "A rather long account name"};
    gfx::SetColour(4);
    // The text has 26 characters against a width of 10, so it is shown, in the colour set before
    // the call. The call then leaves colour 1 set, and that is why the blank drawn for "Short" is
    // expected in colour 1.
    ShowLongItemOnStatusLine(1, 10, items);
    probe.Equal(gfx::GetColour(), 1, "colour afterwards");
    ShowLongItemOnStatusLine(0, 10, items);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(widget_test::HasText(run.trace, 10, 469, 4, "A rather long account name"));
  EXPECT_TRUE(widget_test::HasText(run.trace, 10, 469, 1, " "));
}

// The result is one more than the longest text: "%abc" has four characters with its mark and gives
// 5. The second argument is the last index to look at, so the longer third text does not count.
TEST(ListSearches, LongestItemCountsMarksAsCharacters) {
  const char* items[] = {"ab", "%abc", "never looked at"};
  EXPECT_EQ(GetLongestItemLength(items, 1), 5);
  EXPECT_EQ(GetLongestItemLength(items, 0), 3);
}

// The answer counts from 1 and the first match wins: 'c' is marked in items 1 and 3 and gives 1.
// 'e' and 'a' are initials without a mark, so they find nothing.
TEST(ListSearches, FindHotkeyItemIgnoresCaseAndNeedsTheMark) {
  const char* items[] = {"%Create Company", "%Select Company", "Alter %Company", "E%xit"};
  const struct {
    int key;
    int found;
  } cases[] = {{'c', 1}, {'C', 1}, {'s', 2}, {'x', 4}, {'X', 4}, {'e', -1}, {'a', -1}, {315, -1}};
  for (const auto& c : cases) EXPECT_EQ(FindHotkeyItem(static_cast<int16_t>(c.key), 3, items), c.found) << c.key;
  // Here the last index is 2, which leaves "E%xit" at index 3 out of the search.
  EXPECT_EQ(FindHotkeyItem('x', 2, items), -1);
}

// Unlike the hotkey search, this one answers with an index from 0. The start row itself is tested
// first, so 's' from 3 finds 3. From 3, 'c' passes "Sales" and wraps to 0, and a start beyond the
// end, such as 9, also begins again at the top.
TEST(ListSearches, FindItemByInitialWrapsToTheTopOnce) {
  const char* items[] = {"Cash", "bank", "Capital", "Sales"};
  const struct {
    int key, start, found;
  } cases[] = {{'c', 0, 0}, {'C', 1, 2},  {'c', 3, 0},  {'c', 9, 0},
               {'B', 0, 1}, {'z', 0, -1}, {'z', 2, -1}, {'s', 3, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(FindItemByInitial(static_cast<int16_t>(c.key), 3, items, static_cast<int16_t>(c.start)), c.found)
        << static_cast<char>(c.key) << " from " << c.start;
  }
}

}  // namespace rows

}  // namespace
