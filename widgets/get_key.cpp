#include "widgets/get_key.h"

#include "common/idle_time.h"
#include "common/keys.h"
#include "platform/kbd.h"
#include "widgets/hooks.h"

int16_t GetKey() {
  idleStart = NowSeconds();
  while (!kbd::KeyWaiting()) {
    idleSeconds = NowSeconds() - idleStart;
    if (LogOutIfIdle()) return 27;
  }
  return ReadKey();
}
