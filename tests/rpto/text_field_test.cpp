/*
 * Exercises a single text field: key handling, drawing, moving, mouse hits and popup captions. A
 * field is created at a place, drawn, then edited from a script loaded beforehand, and the result
 * is compared with the screen cells. The text begins one column right of the field's x, which is
 * why a field at x 10 is read from column 11. Coordinates are relative to the current text window,
 * while the cell readers use the whole screen.
 */
#include "rpto/text_field.h"

#include <gtest/gtest.h>

#include "common/keys_mouse.h"
#include "tests/rpto/text_screen.h"

using namespace common;
using namespace rpto;

namespace {

using texttest::TextScreenTest;

constexpr uint8_t kFieldAttribute = 0x67;  // 7 on 6

struct EditCase {
  const char* what;
  const char* initial;
  int width;
  TextInputType type;
  const char* keys;  // script lines
  const char* result;
  // As long as the field is wide, blanks included, since the comparison is exact.
  const char* shown;  // the field's cells afterwards
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class TextFieldEditTest : public TextScreenTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextFieldEditTest, TakesTheKeysItShould) {
  const EditCase& c = GetParam();
  auto field = TextField::Create(10, 5, static_cast<int16_t>(c.width), "Name", 1, -1, 1, 1, c.initial);
  ASSERT_TRUE(field);
  field->Draw(true);
  Script(c.keys);
  // Edit returns the text, and for a Y/N field the upper-case answer, while the cells keep the
  // letter as typed.
  EXPECT_EQ(field->Edit(c.type), c.result) << c.what;
  EXPECT_EQ(Cells(11, 5, 10 + c.width), c.shown) << c.what;
  EXPECT_EQ(Attribute(11, 5), kFieldAttribute);
}

// Typing fills at most width minus one cells: with width 2, "xy" stores x and refuses y. Esc can
// still go into that last cell, so with width 3 the text "ab" comes back with the Esc character
// after it.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextFieldEditTest,
    ::testing::Values(
        EditCase{"Enter first keeps the text", "abc", 6, TextInputType::AnyKey, "key Enter\n", "abc", "abc   "},
        EditCase{"Enter first keeps a Y/N text that is neither", "maybe", 6, TextInputType::YesNo, "key Enter\n",
                 "maybe", "maybe "},
        EditCase{"typing replaces the text", "old", 6, TextInputType::AnyKey, "text new\nkey Enter\n", "new", "new   "},
        EditCase{"two cells take one character", "", 2, TextInputType::AnyKey, "text xy\nkey Enter\n", "x", "x "},
        EditCase{"one cell takes none", "", 1, TextInputType::AnyKey, "key a\nkey Enter\n", "", " "},
        EditCase{"backspace on an empty field does nothing", "", 6, TextInputType::AnyKey,
                 "key Backspace\ntext ab\nkey Enter\n", "ab", "ab    "},
        EditCase{"backspace takes the last character back", "", 6, TextInputType::AnyKey,
                 "text abc\nkey Backspace\nkey d\nkey Enter\n", "abd", "abd   "},
        EditCase{"a leading blank is never stored", "", 6, TextInputType::AnyKey, "key Space\nkey a\nkey Enter\n", "a",
                 "a     "},
        EditCase{"arrows change nothing", "", 6, TextInputType::AnyKey,
                 "key a\nkey Left\nkey Right\nkey b\nkey Enter\n", "ab", "ab    "},
        EditCase{"digits only in a digit field", "", 6, TextInputType::Digits, "text 1a2\nkey Enter\n", "12", "12    "},
        EditCase{"Esc in the last cell ends the typing", "", 3, TextInputType::AnyKey, "text ab\nkey Esc\n", "ab\x1b",
                 "ab\x1b"},
        EditCase{"y answers Y and shows as typed", "N", 4, TextInputType::YesNo, "key y\n", "Y", "y   "},
        EditCase{"n answers N", "Y", 4, TextInputType::YesNo, "key n\n", "N", "n   "},
        EditCase{"a Y/N field refuses other keys", "Y", 4, TextInputType::YesNo, "key q\nkey N\n", "N", "N   "}));

TEST_F(TextScreenTest, RefusedKeysSoundTheirTones) {
  auto field = TextField::Create(10, 5, 4, "", 1, -1, 0, 1, "");
  // A four-cell field holds three digits, so 1, 2 and 3 are stored and 4 is refused. The arrow and
  // the x are refused for their kind and give a different tone from the 4.
  Script("key 1\nkey Left\nkey x\nkey 2\nkey 3\nkey 4\nkey Enter\n");
  EXPECT_EQ(field->Edit(TextInputType::Digits), "123");
  std::vector<std::string> tones = Tones();
  // the arrow, the letter, then the key refused in the last cell
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(tones[0], "tone 1800 130");
  EXPECT_EQ(tones[1], "tone 1800 130");
  EXPECT_EQ(tones[2], "tone 1000 300");
}

TEST_F(TextScreenTest, DrawWritesTextPaddedAndTheLabelLeftOfIt) {
  auto field = TextField::Create(20, 3, 8, "Copies", 1, -1, 1, 1, "12");
  field->Draw(false);
  // The label ends two cells short of x: 20 - 6 - 2 = 12.
  EXPECT_EQ(field->labelColumn, 12);
  EXPECT_EQ(Cells(12, 3, 28), "Copies   12      ");
  EXPECT_EQ(Attribute(21, 3), kFieldAttribute);
  EXPECT_EQ(Attribute(12, 3), kFieldAttribute);
}

TEST_F(TextScreenTest, LabelTooLongForItsPlaceStartsAtColumnTwo) {
  // Here 6 - 10 - 2 is negative, so the label falls back to column 2. With x 13 the same sum gives
  // 1, which is a real column and is kept.
  auto field = TextField::Create(6, 3, 4, "Long label", 1, -1, 1, 1, "");
  EXPECT_EQ(field->labelColumn, 2);
  auto fits = TextField::Create(13, 3, 4, "Long label", 1, -1, 1, 1, "");
  EXPECT_EQ(fits->labelColumn, 1);
}

TEST_F(TextScreenTest, MovePutsTheSavedCellsBackAndKeepsInsideTheLimits) {
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  // Moves that would leave the limits are refused whole, not shortened to the edge. At width 7 the
  // largest x is 72, so 72 + 1 changes nothing.
  auto field = TextField::Create(5, 23, 7, "", 1, 1, 0, 1, "Box");
  field->Draw(true);
  field->Move(-5, 0);  // x would be 0
  EXPECT_EQ(field->x, 5);
  field->Move(0, 1);  // y would be 24
  EXPECT_EQ(field->y, 23);
  field->Move(67, 0);  // x 72 is below 80 - 7
  EXPECT_EQ(field->x, 72);
  field->Move(1, 0);
  EXPECT_EQ(field->x, 72);
  EXPECT_EQ(Cells(73, 23, 79), "Box    ");
  field->Move(-71, -22);
  EXPECT_EQ(field->x, 1);
  EXPECT_EQ(field->y, 1);
  EXPECT_EQ(Cells(2, 1, 8), "Box    ");
  // Puts back only the cells under the last place. The full-screen comparison therefore also
  // proves that each earlier move restored what it had covered.
  field->RestoreBackground();
  EXPECT_EQ(Screen(), before);
}

TEST_F(TextScreenTest, FieldInAWindowSavesTheCellsUnderItsWindowPlace) {
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  SetTextWindow(10, 4, 70, 20);
  // Column 3 in a window from column 10 is screen column 12, with text from 13; row 2 from row 4
  // is screen row 5. Saving the cells at (3,2) of the screen instead would fail the last
  // comparison.
  auto field = TextField::Create(3, 2, 5, "", 1, -1, 0, 1, "in");
  field->Draw(true);
  EXPECT_EQ(Cells(13, 5, 17), "in   ");
  field->RestoreBackground();
  SetTextWindow(1, 1, 80, 25);
  EXPECT_EQ(Screen(), before);
}

TEST_F(TextScreenTest, MouseOverTestsTheTextCells) {
  auto field = TextField::Create(5, 23, 7, "", 1, 1, 0, 1, "Pick It");
  struct Point {
    int16_t px, py;
    bool over;
  };
  // Mouse places are in pixels, 8 to a cell. Text columns 6 to 12 cover x 40 to 95 and row 23
  // covers y 176 to 183. The left edge itself does not count, so 40 misses and 41 hits, while 176
  // on the top edge hits.
  const Point points[] = {{40, 176, false}, {41, 176, true},  {55, 183, true}, {95, 180, true},
                          {96, 180, false}, {60, 175, false}, {60, 184, false}};
  for (const Point& p : points) {
    mouseState.x = p.px;
    mouseState.y = p.py;
    EXPECT_EQ(field->IsMouseOver(), p.over) << p.px << "," << p.py;
  }
}

TEST_F(TextScreenTest, PopupCaptionsFollowThePlaceLabelAndWidth) {
  auto field = TextField::Create(12, 7, 30, "Company Name Here", 1, 2, 1, 2, "");
  EXPECT_EQ(field->height, 1);
  EXPECT_EQ(field->popupItems[0], "Start x: ");
  EXPECT_EQ(field->popupItems[5], "Properties");
  // The captions do not follow the field by themselves: until this call they hold bare prompts
  // such as "Start x: ".
  field->RefreshPopupItems();
  EXPECT_EQ(field->popupItems[0], "Start x:12");
  EXPECT_EQ(field->popupItems[1], "Start y:7");
  EXPECT_EQ(field->popupItems[2], "Label:Company Name Here");
  EXPECT_EQ(field->popupItems[3], "Width:30");
  EXPECT_EQ(field->popupItems[4], "Delete");
}

TEST_F(TextScreenTest, LongLabelAndTextAreCutToTheirSlots) {
  // Text beyond the limits is dropped without an error: 50 letters of label become 39, and 400 of
  // text become 359.
  std::string longText(400, 't');
  auto field = TextField::Create(1, 1, 10, std::string(50, 'l').c_str(), 1, -1, 1, 1, longText.c_str());
  EXPECT_EQ(field->label.size(), 39u);
  EXPECT_EQ(field->text.size(), 359u);
}

}  // namespace
