/*
 * Spins on kbd::KeyWaiting without a time limit, then returns ReadKey's value.
 */
#include "rpto/wait_key.h"

#include "common/keys_mouse.h"
#include "platform/kbd.h"

using namespace common;

namespace rpto {

int16_t WaitKey() {
  while (!kbd::KeyWaiting()) {}
  return ReadKey();
}

}  // namespace rpto
