/*
 * Defines the one workingState; resetting assigns in place, so the header's references stay valid.
 */
#include "acctmain/state/working_state.h"

namespace acctmain {

WorkingState workingState;

void ResetWorkingState() { workingState = WorkingState{}; }

}  // namespace acctmain
