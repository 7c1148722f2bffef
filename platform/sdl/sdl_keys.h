#pragma once
// SDL's key presses in the PC keyboard's terms: BIOS key words and the
// BIOS shift-state flags. Characters come from the window's text events, in
// the user's keyboard layout; keys without a character, and combinations
// with Ctrl or the left Alt, from key events and the modifiers held.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdlfe {

// The key word of a key press (keysym.mod holds the modifiers), 0 for a
// modifier or a key the PC keyboard lacks. A key that types a US character
// in the user's layout is taken by that character (so Alt+C is the key
// labelled C); every other key by its position.
uint16_t KeyWordOf(const SDL_Keysym& keysym);

// The code page 437 character of a Unicode one, 0 when the code page has
// none (control characters included).
uint8_t Cp437Of(char32_t character);

// The window's key presses and text events in the order SDL sends them (a
// key press first, then the text it typed) as key words.
class KeyboardInput {
 public:
  // The key word of a key press, or 0: for a modifier, or a key whose
  // character comes with the text event that follows it.
  uint16_t KeyDown(const SDL_Keysym& keysym);
  // The key words of a text event: each character in code page 437 with the
  // scan code of the key that typed it (0 for text that came with no key);
  // characters the code page lacks are dropped, and so is the text of a key
  // whose key word KeyDown gave.
  std::vector<uint16_t> Text(const char* utf8);
  // A key let go: SDL sends a key's text before its release, so text after
  // it came from no key (an input method's): it keeps its characters.
  void KeyUp();

 private:
  uint8_t textScan = 0;
  bool textIsTaken = false;
};

// Right and left Shift, Ctrl, Alt, Scroll Lock, Num Lock, Caps Lock, Insert.
uint16_t ShiftFlagsOf(uint16_t sdlModifiers, bool insertOn);

}  // namespace sdlfe
