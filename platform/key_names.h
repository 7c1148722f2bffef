#pragma once
// BIOS key words (scan code << 8 | character) of the PC keyboard, US layout,
// in one table that both the scripts (kbd::KeyWordFromName) and the window
// front end's SDL translation use: text events give the typed character with
// no modifiers, key events give a named key or a letter or digit with Ctrl or
// Alt held (combinations are taken from key events, never from text).
#include <cstdint>

namespace kbd {

enum Modifier : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

// Keys without a character of their own (and Enter, Esc, Tab, Backspace and
// Space, whose key words depend on Ctrl and Alt).
enum class Key : int {
  Enter = 0x100,
  Esc,
  Tab,
  Backspace,
  Space,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12
};

// The key word of a printable ASCII character as typed ('a', 'A', '!'),
// with Ctrl or Alt (Shift applies the US layout's shift: 'a' gives 'A', '1'
// gives '!'). 0 when the PC gives no key word for the combination.
uint16_t BiosKeyWord(char character, unsigned modifiers);
// The key word of a named key with modifiers (Shift+F1 has scan 84, Ctrl+F1
// 94, Alt+F1 104, Shift+Tab 0x0F00 ...).
uint16_t BiosKeyWord(Key key, unsigned modifiers);

// BIOS shift-state bits (kbd::ShiftState).
constexpr uint16_t kShiftStateRightShift = 0x01;
constexpr uint16_t kShiftStateLeftShift = 0x02;
constexpr uint16_t kShiftStateCtrl = 0x04;
constexpr uint16_t kShiftStateAlt = 0x08;

}  // namespace kbd
