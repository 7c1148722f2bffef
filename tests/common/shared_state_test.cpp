#include <gtest/gtest.h>

#include <cstring>

#include "common/chart_tables.h"
#include "common/child_run.h"
#include "common/idle_time.h"
#include "common/shared_state.h"
#include "common/working_dates.h"

using namespace common;

// One call leaves no state of an earlier test behind.
TEST(SharedState, ResetLeavesAFreshProgram) {
  // Copied before any change, because the expected table value is taken from it.
  const GroupTable freshGroups = groupTable;
  std::strcpy(homeDataPath, "C:\\BOOKS\\data");
  periodStart = {2003, 1, 4};
  booksStartDate = {2003, 1, 4};
  idleSeconds = 99;
  groupTable.nature[27] = 3;
  ResetSharedState();
  EXPECT_STREQ(homeDataPath, "");
  EXPECT_EQ(periodStart.year, 0);
  EXPECT_EQ(booksStartDate.year, 0);
  EXPECT_EQ(idleSeconds, 0);
  EXPECT_EQ(groupTable.nature[27], freshGroups.nature[27]);
}

// The mouse driver's registers and answer go back too, and the names the
// programs use are the common state's own fields.
TEST(SharedState, ResetRestoresTheMouseRecordsAndTheNamesAreTheFields) {
  mouseRegisters.ax = 3;
  mouseRegisters.bx = 1;
  mouseState = {1, 120, 80};
  currentDate = {2004, 2, 3};
  idleStart = 7;
  EXPECT_EQ(&commonState.currentDate, &currentDate);
  EXPECT_EQ(commonState.mouseState.x, 120);
  ResetSharedState();
  EXPECT_EQ(commonState.mouseRegisters.ax, 0);
  EXPECT_EQ(commonState.mouseRegisters.bx, 0);
  EXPECT_EQ(commonState.mouseState.buttons, 0);
  EXPECT_EQ(commonState.mouseState.x, 0);
  EXPECT_EQ(commonState.currentDate.year, 0);
  EXPECT_EQ(commonState.idleStart, 0);
}
