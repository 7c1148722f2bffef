#pragma once
// The keyboard and mouse calls: key codes and key reads, the drop of keys
// typed ahead, the click beep of a refused key, and the mouse driver calls.
#include <cstdint>

#include "common/shared_state.h"
#include "platform/mouse.h"

namespace common {

// Key codes: the character code of a key that makes one, else 0x100 plus
// the key's BIOS scan code.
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

// The console's raw key read as the modal boxes use it: waits for a key and
// returns its character; for a key without one (0), the scan code that
// follows is read too and 0 is returned, so a scan code never passes for a
// letter.
int ReadRawKeyChar();

// Drops every key typed ahead, through the keyboard's one flush call,
// which polls nothing (a scripted key is not let in by it).
void FlushKeyboard();

// The children's click beep: a 100 Hz tone for 30 ms, then silence; the
// keyboard buffer is untouched.
void SoundClickBeep();

// The mouse driver calls. Every call loads its function number into AX of
// the one register record and leaves the driver's reply there.
// MouseState, mouseRegisters and mouseState: shared_state.h.

// Non-zero when a mouse driver is installed.
int16_t ResetMouse();
void ShowMouseCursor();
void HideMouseCursor();

// The cursor hidden for the guard's lifetime: drawing under it leaves no
// trace of the cursor, and every way out of the drawing shows it again.
// Guards nest as the driver counts hides and shows.
class HiddenMouseCursor {
 public:
  HiddenMouseCursor() { HideMouseCursor(); }
  ~HiddenMouseCursor() { ShowMouseCursor(); }
  HiddenMouseCursor(const HiddenMouseCursor&) = delete;
  HiddenMouseCursor& operator=(const HiddenMouseCursor&) = delete;
};
void ReadMouseState(MouseState& state);
// Press and release information, always of the left button.
void ReadMousePress(MouseState& state);
void ReadMouseRelease(MouseState& state);

}  // namespace common
