/*
 * Changes paths, dates, the idle count and the group table, then checks that one reset call puts
 * them all back.
 */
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
