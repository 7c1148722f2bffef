/*
 * Asks the linked program about the idle log-out and counts each one.
 */
#include "widgets/idle_log_out.h"

#include "widgets/program_hooks.h"

namespace widgets {

int32_t idleLogOutCount = 0;

uint8_t LoggedOutWhileIdle() {
  if (!LogOutIfIdle()) return 0;
  ++idleLogOutCount;
  return 1;
}

}  // namespace widgets
