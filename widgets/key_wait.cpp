#include "widgets/key_wait.h"

#include "common/idle_time.h"
#include "common/keys_mouse.h"
#include "platform/kbd.h"
#include "widgets/program_hooks.h"

using namespace common;

namespace widgets {

int16_t GetKey() {
  idleStart = Now_s();
  while (!kbd::KeyWaiting()) {
    idleSeconds = Now_s() - idleStart;
    // Counted, so that the screens above the caller end too.
    if (LoggedOutWhileIdle()) return 27;
  }
  return ReadKey();
}

uint8_t LoggedOutWhileIdle() {
  if (!LogOutIfIdle()) return 0;
  ++idleLogOutCount;
  return 1;
}

}  // namespace widgets
