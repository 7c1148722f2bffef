/*
 * Clears the library's globals one group at a time; a global added to those groups needs resetting
 * here too, or it keeps its value between tests.
 */
#include "common/shared_state.h"

#include <cstring>

#include "common/chart_tables.h"
#include "common/child_run.h"
#include "common/idle_time.h"
#include "common/keys_mouse.h"
#include "common/working_dates.h"

namespace common {

void ResetSharedState() {
  ResetGroupTable();
  ResetAccountTable();
  std::memset(homeDataPath, 0, sizeof homeDataPath);
  periodStart = periodEnd = currentDate = booksStartDate = PackedDate{};
  idleStart = idleSeconds = 0;
  mouseRegisters = mouse::Registers{};
  mouseState = MouseState{};
}

}  // namespace common
