#pragma once
// SDL's key presses in the PC keyboard's terms: BIOS key words and the
// BIOS shift-state flags. Everything comes from key events and the modifiers
// held, never from text events, so Alt and Ctrl combinations are exact.
#include <SDL.h>

#include <cstdint>

namespace sdlfe {

// The key word of a key press (keysym.mod holds the modifiers), 0 for a
// modifier or a key the PC keyboard lacks. A key that types a US character
// in the user's layout is taken by that character (so Alt+C is the key
// labelled C); every other key by its position.
uint16_t KeyWordOf(const SDL_Keysym& keysym);

// Right and left Shift, Ctrl, Alt, Scroll Lock, Num Lock, Caps Lock, Insert.
uint16_t ShiftFlagsOf(uint16_t sdlModifiers, bool insertOn);

}  // namespace sdlfe
