// fima's older text field, as the game moves it: it never saves the cells
// under it, so a move blanks its old place to cells of code 0 on black.
#include "fima/text_field.h"

#include <gtest/gtest.h>

#include "tests/rpto/text_screen.h"

namespace {

using texttest::TextScreenTest;

TEST_F(TextScreenTest, OlderFieldStartsMovingRightAndDown) {
  std::unique_ptr<fima::TextField> field = fima::TextField::Create(10, 5, 7, " ", 1, 0, 1, "Orvanta");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->movingRight, 1);
  EXPECT_EQ(field->movingDown, 1);
  EXPECT_EQ(field->maxX, 73);
}

TEST_F(TextScreenTest, OlderFieldMoveBlanksItsOldPlace) {
  PaintPattern();
  std::unique_ptr<fima::TextField> field = fima::TextField::Create(10, 5, 7, " ", 1, 0, 1, "Orvanta");
  ASSERT_TRUE(field);
  field->Draw();
  EXPECT_EQ(Cells(11, 5, 17), "Orvanta");
  EXPECT_EQ(Attribute(11, 5), 0x67);
  const std::string patternLeft = Cells(1, 5, 9);

  field->Move(3, 2);
  EXPECT_EQ(field->x, 13);
  EXPECT_EQ(field->y, 7);
  EXPECT_EQ(Cells(14, 7, 20), "Orvanta");
  // Columns x to x + width of the old row: code 0 on black, not the pattern.
  for (int column = 10; column <= 17; ++column) {
    EXPECT_EQ(Cells(column, 5, column), std::string(1, '\0')) << column;
    EXPECT_EQ(Attribute(column, 5), 0) << column;
  }
  EXPECT_EQ(Cells(1, 5, 9), patternLeft);
}

TEST_F(TextScreenTest, OlderFieldRefusesAMoveBeyondItsLimits) {
  std::unique_ptr<fima::TextField> field = fima::TextField::Create(5, 23, 7, " ", 1, 0, 1, "Pick It");
  ASSERT_TRUE(field);
  field->Draw();
  const std::vector<uint8_t> before = Screen();
  for (auto [dx, dy] : {std::pair{-5, 0}, std::pair{0, 1}, std::pair{68, 0}}) {
    field->Move(dx, dy);
    EXPECT_EQ(field->x, 5) << dx << "," << dy;
    EXPECT_EQ(field->y, 23) << dx << "," << dy;
    EXPECT_EQ(Screen(), before) << dx << "," << dy;
  }
}

}  // namespace
