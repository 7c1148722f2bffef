// query's own list window with a sorted presentation: the items are shown
// in order, the pick answers the caller's item, and the caller's table and
// the sort file are as they were before.
#include "query/list_widgets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos.h"
#include "query/query_state.h"
#include "tests/support/headless_run.h"
#include "tests/support/temp_folder.h"

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

struct SortedCase {
  const char* name;
  uint8_t ascending;
  const char* keys;
  std::string shown;  // the rows top to bottom
  int16_t picked;     // 1-based, in the caller's order
};

class SortedListWindow : public ::testing::TestWithParam<SortedCase> {};

TEST_P(SortedListWindow, ShowsInOrderAndAnswersTheCallersItem) {
  const SortedCase c = GetParam();
  const auto run = RunHeadless(c.keys, [&](Probe& probe) {
    // The sort file goes in the run's own folder: the cases run side by side.
    const fixture::ScopedCurrentDirectory here(probe.Folder());
    query::queryState.sortAscending = c.ascending;
    const char* items[] = {"b", "A", "c"};
    widgets::ListWindow window;
    widgets::ListWindow::Create(&window, 200, 100, 400, 300);
    const int16_t picked = query::RunListWindow(window, items, 3,
                                                {.topGap = 25,
                                                 .rowGap = 18,
                                                 .textXOffset = 10,
                                                 .titled = 1,
                                                 .title = "Pick",
                                                 .saveBackground = 1,
                                                 .preselected = 2,
                                                 .sorted = 1});
    window.Close();
    window.Destroy(0);
    probe.Equal(picked, c.picked, "pick");
    probe.Equal(std::string(items[0]) + items[1] + items[2], std::string("bAc"), "the caller's order");
    probe.Check(!dos::Exists("SRTFILE"), "the sort file is removed");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  std::string shown;
  for (const auto& text : widget_test::DrawnTexts(run.trace)) {
    if (text.text.size() == 1 && shown.size() < 3) shown += text.text;
  }
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Picks, SortedListWindow,
                         ::testing::Values(
                             // The bar starts on the preselected "c" wherever it is shown.
                             SortedCase{"AscendingPreselectedItem", 1, "key Enter\n", "Abc", 3},
                             SortedCase{"AscendingOneUp", 1, "key Up\nkey Enter\n", "Abc", 1},
                             SortedCase{"DescendingOneDown", 0, "key Down\nkey Enter\n", "cbA", 1},
                             SortedCase{"EscapedAnswersNoItem", 1, "key Esc\n", "Abc", -3}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
