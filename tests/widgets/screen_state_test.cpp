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

// Every field of the widgets' state, the ones a reset written out by hand
// would forget included, comes back as a fresh program has it.
TEST(ScreenState, ResetRestoresEveryField) {
  const WidgetState fresh;
  widgetState.keyPanelActive = 1;
  widgetState.titleTrailPending = 1;
  widgetState.askQuitOnPickerEsc = 1;
  widgetState.titleTrail[3][0] = 'X';
  widgetState.lastTakenPressX = 12;
  widgetState.lastTakenPressY = 34;
  widgetState.clockDayText[0] = 'M';
  EXPECT_FALSE(widgetState == fresh);
  ResetScreenState();
  EXPECT_TRUE(widgetState == fresh);
  // The names the screens use are the fields themselves.
  screenDirty = 0;
  EXPECT_EQ(widgetState.screenDirty, 0);
  EXPECT_EQ(&idleLogOutCount, &widgetState.idleLogOutCount);
}
