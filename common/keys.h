#pragma once
// Key codes: the character code of a key that makes one, else 0x100 plus
// the key's BIOS scan code.
#include <cstdint>

namespace common {

constexpr int16_t kKeyCtrlA = 1;
constexpr int16_t kKeyBackspace = 8;
constexpr int16_t kKeyTab = 9;
constexpr int16_t kKeyEnter = 13;
constexpr int16_t kKeyCtrlV = 22;
constexpr int16_t kKeyEsc = 27;
constexpr int16_t kKeySpace = 32;
constexpr int16_t kKeyAltC = 302;
constexpr int16_t kKeyF1 = 315;
constexpr int16_t kKeyF2 = 316;
constexpr int16_t kKeyF3 = 317;
constexpr int16_t kKeyF4 = 318;
constexpr int16_t kKeyF5 = 319;
constexpr int16_t kKeyF6 = 320;
constexpr int16_t kKeyF7 = 321;
constexpr int16_t kKeyF8 = 322;
constexpr int16_t kKeyF9 = 323;
constexpr int16_t kKeyF10 = 324;
constexpr int16_t kKeyHome = 327;
constexpr int16_t kKeyUp = 328;
constexpr int16_t kKeyPgUp = 329;
constexpr int16_t kKeyLeft = 331;
constexpr int16_t kKeyRight = 333;
constexpr int16_t kKeyEnd = 335;
constexpr int16_t kKeyDown = 336;
constexpr int16_t kKeyPgDn = 337;
constexpr int16_t kKeyIns = 338;
constexpr int16_t kKeyDel = 339;

// The key code of a BIOS key word (scan code << 8 | character).
int16_t KeyCodeOfKeyWord(uint16_t keyWord);
// Waits for a key through the BIOS keyboard service.
int16_t ReadKey();

}  // namespace common
