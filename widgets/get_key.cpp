#include "widgets/get_key.h"

#include "common/idle_time.h"
#include "common/keys.h"
#include "platform/kbd.h"
#include "widgets/idle_log_out.h"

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

}  // namespace widgets
