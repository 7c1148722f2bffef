/*
 * Drives ListMenu with scripted keys on a text screen and checks both its fields and the cells it
 * draws. A test builds a menu through MakeMenu, usually shows it, feeds keys with Script and polls
 * until an answer comes: the index of the chosen item, or kEscaped. The script has to be set
 * before polling, since Poll does not wait for a key.
 */
#include "rpto/list_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rpto/text_screen.h"

using namespace rpto;

namespace {

using texttest::TextScreenTest;

constexpr uint8_t kItemAttribute = 0x78;       // 8 on 7
constexpr uint8_t kHighlightAttribute = 0x08;  // 8 on black

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

// The left column is fixed at 5, which the tests' cell positions rely on. Items start on row top,
// and bottom - top - 1 rows are available: 5 and 15 give 9.
std::unique_ptr<ListMenu> MakeMenu(const std::vector<std::string>& items, int top, int bottom, int collapse = 0) {
  std::vector<const char*> texts;
  for (const std::string& s : items) texts.push_back(s.c_str());
  return ListMenu::Create(5, static_cast<int16_t>(top), static_cast<int16_t>(bottom),
                          static_cast<int16_t>(texts.size()), texts.data(), static_cast<int16_t>(collapse));
}

// Poll returns kNothingYet when there is no key, so a script that does not end in Enter or Esc
// would keep this loop turning forever.
int PollUntilAnswered(ListMenu& menu) {
  int answer;
  while ((answer = menu.Poll()) == ListMenu::kNothingYet) {}
  return answer;
}

TEST_F(TextScreenTest, MenuGeometryFromItsLongestItem) {
  auto menu = MakeMenu({"Print", "Page Setup", "Quit"}, 3, 10);
  EXPECT_EQ(menu->right, 5 + 10 + 1);
  EXPECT_EQ(menu->visible, 3);
  EXPECT_EQ(menu->below, 0);
  // The list is cut to 100 items; 22 of them fit between 1 and 24, leaving 78 below.
  auto cut = MakeMenu(Numbered(120), 1, 24);
  EXPECT_EQ(cut->count, 100);
  EXPECT_EQ(cut->visible, 22);
  EXPECT_EQ(cut->below, 78);
}

TEST_F(TextScreenTest, ShowDrawsTheItemsAndTheHighlight) {
  auto menu = MakeMenu({"Print", "Page Setup", "Quit"}, 3, 10);
  menu->Show();
  EXPECT_EQ(Cells(5, 3, 15), "Print      ");
  EXPECT_EQ(Cells(5, 4, 15), "Page Setup ");
  EXPECT_EQ(Attribute(5, 3), kHighlightAttribute);
  EXPECT_EQ(Attribute(10, 3), kItemAttribute);  // the blanks after the item
  EXPECT_EQ(Attribute(5, 4), kItemAttribute);
}

// first is the index of the item on the top row and highlighted a row counted from there, so their
// sum is the current item.
struct ScrollCase {
  const char* what;
  int items;
  std::string keys;  // ends with Esc
  int first, highlighted;
};

// googletest finds this by argument lookup and names the case in its messages instead of dumping
// its bytes.
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.what; }

class MenuScrollTest : public TextScreenTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(MenuScrollTest, ArrowsMoveTheHighlightAndScroll) {
  const ScrollCase& c = GetParam();
  auto menu = MakeMenu(Numbered(c.items), 5, 15);  // 9 rows
  menu->Show();
  Script(c.keys);
  EXPECT_EQ(PollUntilAnswered(*menu), ListMenu::kEscaped) << c.what;
  EXPECT_EQ(menu->first, c.first) << c.what;
  EXPECT_EQ(menu->highlighted, c.highlighted) << c.what;
  EXPECT_EQ(menu->below, c.items - menu->visible - menu->first) << c.what;
  const std::string item = "Item " + std::to_string(c.first + c.highlighted);
  // With first 4 and highlighted 8, "Item 12" is expected on row 13, columns 5 to 11.
  EXPECT_EQ(Cells(5, 5 + c.highlighted, 4 + static_cast<int>(item.size())), item) << c.what;
}

std::string Repeat(const char* line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

// With 13 items on 9 rows, 12 Downs move the highlight to row 8 and then scroll 4 times, to first
// 4. Ten Ups after that take the highlight back to row 0 and scroll twice, to first 2. The list of
// 5 fits whole and wraps around instead.
INSTANTIATE_TEST_SUITE_P(
    Lists, MenuScrollTest,
    ::testing::Values(ScrollCase{"up on the first of 13 stays", 13, "key Up\nkey Esc\n", 0, 0},
                      ScrollCase{"down to the last of 13 scrolls", 13, (Repeat("key Down\n", 12) + "key Esc\n"), 4, 8},
                      ScrollCase{"down on the last of 13 stays", 13, (Repeat("key Down\n", 14) + "key Esc\n"), 4, 8},
                      ScrollCase{"up after scrolling scrolls back", 13,
                                 (Repeat("key Down\n", 12) + Repeat("key Up\n", 10) + "key Esc\n"), 2, 0},
                      ScrollCase{"up on the first of 5 wraps to the last", 5, "key Up\nkey Esc\n", 0, 4},
                      ScrollCase{"down on the last of 5 wraps to the first", 5, (Repeat("key Down\n", 5) + "key Esc\n"),
                                 0, 0},
                      ScrollCase{"other keys are dropped", 5, "key a\nkey Down\nkey F1\nkey Esc\n", 0, 1}));

TEST_F(TextScreenTest, EnterChoosesTheHighlightedItem) {
  auto menu = MakeMenu(Numbered(13), 5, 15);
  menu->Show();
  Script(Repeat("key Down\n", 10) + "key Enter\n");
  // The answer is the item's index, not its row: the highlight is on row 8 with the list scrolled
  // by 2.
  EXPECT_EQ(PollUntilAnswered(*menu), 10);
}

TEST_F(TextScreenTest, PollWithNoKeyAnswersAtOnce) {
  auto menu = MakeMenu(Numbered(3), 5, 15);
  Script("");
  EXPECT_EQ(menu->Poll(), ListMenu::kNothingYet);
}

TEST_F(TextScreenTest, CollapsingMenuLeavesOnlyTheChosenItemAndComesBackWhole) {
  // The pattern makes the cells under the menu recognisable, so row 6 shows whether collapsing put
  // them back rather than blanking them.
  PaintPattern();
  const std::string under = Row(6);
  auto menu = MakeMenu({"Title Page", "Next Pages", "Save"}, 5, 9, 1);
  menu->Show();
  Script("key Down\nkey Enter\n");
  EXPECT_EQ(PollUntilAnswered(*menu), 1);
  EXPECT_EQ(Cells(5, 5, 15), "Next Pages ");
  EXPECT_EQ(Row(6), under);
  Script("key Down\nkey Esc\n");
  // Down drew it whole again, Esc collapsed it onto the new choice
  EXPECT_EQ(PollUntilAnswered(*menu), ListMenu::kEscaped);
  EXPECT_EQ(Cells(5, 5, 15), "Save       ");
  EXPECT_EQ(Row(6), under);
}

// With no item to choose, Enter must not answer 0, which would be a valid index.
TEST_F(TextScreenTest, EmptyMenuEnterAnswersLikeEsc) {
  auto menu = MakeMenu({}, 5, 9);
  menu->Show();
  Script("key Enter\n");
  EXPECT_EQ(PollUntilAnswered(*menu), ListMenu::kEscaped);
}

}  // namespace
