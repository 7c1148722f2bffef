/*
 * Folds a BIOS key word into one code, with keys lacking a character placed above 0xFF so the two
 * ranges cannot collide.
 */
#include "common/keys.h"

#include "platform/kbd.h"

namespace common {

int16_t KeyCodeOfKeyWord(uint16_t keyWord) {
  uint8_t character = static_cast<uint8_t>(keyWord & 0xFF);
  if (character != 0) return character;
  // F1 arrives as 0x3B00 and gives 256 + 59 = 315.
  return static_cast<int16_t>(0x100 + (keyWord >> 8));
}

int16_t ReadKey() { return KeyCodeOfKeyWord(kbd::ReadKeyWord()); }

}  // namespace common
