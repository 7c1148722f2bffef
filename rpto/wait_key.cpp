#include "rpto/wait_key.h"

#include "common/keys.h"
#include "platform/kbd.h"

int16_t WaitKey() {
  while (!kbd::KeyWaiting()) {
  }
  return ReadKey();
}
