/*
 * Defines commonState and resets it in place, so references to its fields stay bound.
 */
#include "common/shared_state.h"

#include "common/chart_tables.h"

namespace common {

constinit CommonState commonState;

void ResetSharedState() {
  commonState = CommonState{};
  ResetGroupTable();
  ResetAccountTable();
}

}  // namespace common
