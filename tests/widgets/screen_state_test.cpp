#include <gtest/gtest.h>

#include "widgets/key_wait.h"
#include "widgets/screen_state.h"

using namespace widgets;

// One call leaves no screen state of an earlier test behind.
TEST(ScreenState, ResetLeavesAFreshProgram) {
  screenDirty = 0;
  CopyToClipboard("copied", 2);
  titleTrailDepth = 3;
  upLeavesField = 1;
  idleLogOutCount = 4;
  ResetScreenState();
  EXPECT_EQ(screenDirty, 1);
  EXPECT_STREQ(clipboardText, "Ctrl+A - Copy");
  EXPECT_EQ(clipboardKind, 6);
  EXPECT_STREQ(titleTrail[0], "Main");
  EXPECT_EQ(titleTrailDepth, 0);
  EXPECT_EQ(upLeavesField, 0);
  EXPECT_EQ(idleLogOutCount, 0);
}
