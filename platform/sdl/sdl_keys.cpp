#include "platform/sdl/sdl_keys.h"

#include "platform/fonts.h"
#include "platform/key_names.h"

namespace sdlfe {
namespace {

using kbd::Key;

struct NamedPosition {
  SDL_Scancode code;
  Key key;
};

constexpr NamedPosition kNamedKeys[] = {
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Esc},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PgUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PgDn},
    {SDL_SCANCODE_INSERT, Key::Ins},
    {SDL_SCANCODE_DELETE, Key::Del},
    {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F2, Key::F2},
    {SDL_SCANCODE_F3, Key::F3},
    {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5},
    {SDL_SCANCODE_F6, Key::F6},
    {SDL_SCANCODE_F7, Key::F7},
    {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9},
    {SDL_SCANCODE_F10, Key::F10},
    {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},
};

// The keypad's digit keys: their own scan codes, what they type under Num
// Lock, and the cursor key they are without it (none for the centre key).
struct KeypadKey {
  SDL_Scancode code;
  uint8_t scan;
  char digit;
  bool moves;
  Key key;
};

constexpr KeypadKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_7, 0x47, '7', true, Key::Home},     {SDL_SCANCODE_KP_8, 0x48, '8', true, Key::Up},
    {SDL_SCANCODE_KP_9, 0x49, '9', true, Key::PgUp},     {SDL_SCANCODE_KP_4, 0x4B, '4', true, Key::Left},
    {SDL_SCANCODE_KP_5, 0x4C, '5', false, Key::Home},    {SDL_SCANCODE_KP_6, 0x4D, '6', true, Key::Right},
    {SDL_SCANCODE_KP_1, 0x4F, '1', true, Key::End},      {SDL_SCANCODE_KP_2, 0x50, '2', true, Key::Down},
    {SDL_SCANCODE_KP_3, 0x51, '3', true, Key::PgDn},     {SDL_SCANCODE_KP_0, 0x52, '0', true, Key::Ins},
    {SDL_SCANCODE_KP_PERIOD, 0x53, '.', true, Key::Del},
};

// The keypad's operator keys type their character whatever the shift.
struct KeypadOperator {
  SDL_Scancode code;
  uint8_t scan;
  char character;
};

constexpr KeypadOperator kKeypadOperators[] = {
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, '*'},
    {SDL_SCANCODE_KP_MINUS, 0x4A, '-'},
    {SDL_SCANCODE_KP_PLUS, 0x4E, '+'},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, '/'},
};

// What the main block's keys type unshifted on a US keyboard, by SDL
// position from SDL_SCANCODE_A; used when the layout's key is no US character.
constexpr char kUsCharacters[] = "abcdefghijklmnopqrstuvwxyz1234567890\0\0\0\0\0-=[]\\\0;'`,./";
// The zeros inside the string mark positions without a character here, such as Return and Tab, so
// the length must come from sizeof; strlen would stop after the digits. The 1 taken off is the
// final terminator.
constexpr int kUsCharacterCount = sizeof kUsCharacters - 1;

uint16_t Word(uint8_t scan, char character) {
  // Word(0x47, '7') is 0x4737. The cast keeps a negative char from spilling ones into the scan
  // code.
  return static_cast<uint16_t>(scan << 8 | static_cast<uint8_t>(character));
}

unsigned ModifiersOf(uint16_t sdlModifiers) {
  unsigned modifiers = 0;
  if (sdlModifiers & KMOD_SHIFT) modifiers |= kbd::kShift;
  if (sdlModifiers & KMOD_CTRL) modifiers |= kbd::kCtrl;
  if (sdlModifiers & KMOD_ALT) modifiers |= kbd::kAlt;
  return modifiers;
}

// The US character of a key of the main block, by position; 0 for none.
char UsCharacterAt(SDL_Scancode code) {
  const int index = code - SDL_SCANCODE_A;
  return index >= 0 && index < kUsCharacterCount ? kUsCharacters[index] : '\0';
}

// The PC scan code of a key of the main block that types characters, by
// position (the key left of Z on a European keyboard, and the one left of
// Enter, included); 0 for other keys.
uint8_t ScanAt(SDL_Scancode code) {
  if (code == SDL_SCANCODE_NONUSBACKSLASH) return 0x56;
  if (code == SDL_SCANCODE_NONUSHASH) return 0x2B;
  const char us = UsCharacterAt(code);
  return us == '\0' ? 0 : static_cast<uint8_t>(kbd::BiosKeyWord(us, 0) >> 8);
}

// The next code point of UTF-8 text, moving past it; a malformed byte is
// taken as U+FFFD.
char32_t NextCodePoint(const char*& text) {
  const auto lead = static_cast<unsigned char>(*text++);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return 0xFFFD;
  char32_t code = lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    const auto next = static_cast<unsigned char>(*text);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    code = code << 6 | (next & 0x3F);
    ++text;
  }
  return code;
}

char CharacterOf(const SDL_Keysym& keysym) {
  if (keysym.sym > ' ' && keysym.sym < 0x7F) return static_cast<char>(keysym.sym);
  return UsCharacterAt(keysym.scancode);
}

// A key that types its character through the text event that follows it:
// a key of the main block with neither Ctrl nor the left Alt held (AltGr,
// the right Alt, types the layout's character; so does Ctrl with it, as
// some systems send AltGr).
bool TypesText(const SDL_Keysym& keysym) {
  if (ScanAt(keysym.scancode) == 0) return false;
  const bool altGr = (keysym.mod & KMOD_RALT) != 0;
  if (keysym.mod & KMOD_LALT) return false;
  return altGr || (keysym.mod & KMOD_CTRL) == 0;
}

bool IsModifier(SDL_Scancode code) { return code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI; }

}  // namespace

uint16_t KeyWordOf(const SDL_Keysym& keysym) {
  const uint16_t sdlModifiers = keysym.mod;
  unsigned modifiers = ModifiersOf(sdlModifiers);
  // Ctrl and Alt together give nothing on the PC (and AltGr arrives so).
  if ((modifiers & kbd::kCtrl) && (modifiers & kbd::kAlt)) return 0;
  // Shift does not count here, since it still leaves a key typing a character.
  const bool plain = (modifiers & (kbd::kCtrl | kbd::kAlt)) == 0;

  for (const KeypadKey& k : kKeypadKeys) {
    if (k.code != keysym.scancode) continue;
    // Shift inverts Num Lock on the keypad.
    const bool digits = ((sdlModifiers & KMOD_NUM) != 0) != ((modifiers & kbd::kShift) != 0);
    if (digits && plain) return Word(k.scan, k.digit);
    // Reached when the key is not typing a digit, including with Ctrl or Alt held under Num Lock;
    // the centre key then gives nothing.
    if (!k.moves) return 0;
    // Shift is removed because it has already done its work in choosing between digit and cursor
    // key. With Num Lock on, Shift and keypad 7 give a plain Home.
    return kbd::BiosKeyWord(k.key, modifiers & ~kbd::kShift);
  }
  for (const KeypadOperator& k : kKeypadOperators) {
    if (k.code != keysym.scancode) continue;
    return plain ? Word(k.scan, k.character) : kbd::BiosKeyWord(k.character, modifiers);
  }
  for (const NamedPosition& k : kNamedKeys)
    if (k.code == keysym.scancode) return kbd::BiosKeyWord(k.key, modifiers);

  char character = CharacterOf(keysym);
  if (character == '\0') return 0;
  // The exclusive or lets Shift and Caps Lock cancel out, so both together give the unshifted
  // letter. With Ctrl or Alt held, Caps Lock has no effect.
  if (character >= 'a' && character <= 'z' && plain && (sdlModifiers & KMOD_CAPS))
    modifiers ^= kbd::kShift;  // Caps Lock shifts the letters only
  return kbd::BiosKeyWord(character, modifiers);
}

uint8_t Cp437Of(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<uint8_t>(character);
  for (int c = 0x80; c <= 0xFF; ++c)
    if (fonts::Cp437ToUnicode(static_cast<uint8_t>(c)) == character) return static_cast<uint8_t>(c);
  return 0;
}

uint16_t KeyboardInput::KeyDown(const SDL_Keysym& keysym) {
  if (IsModifier(keysym.scancode)) return 0;
  if (TypesText(keysym)) {
    textScan = ScanAt(keysym.scancode);
    textIsTaken = false;
    return 0;
  }
  const uint16_t word = KeyWordOf(keysym);
  textScan = 0;
  // Alt+C or the space bar still comes with its text (a 'c', a ' '): the
  // key word said it already.
  textIsTaken = word != 0;
  return word;
}

std::vector<uint16_t> KeyboardInput::Text(const char* utf8) {
  std::vector<uint16_t> words;
  const bool taken = textIsTaken;
  textIsTaken = false;
  if (taken) return words;
  while (*utf8 != '\0') {
    const uint8_t character = Cp437Of(NextCodePoint(utf8));
    if (character != 0) words.push_back(static_cast<uint16_t>(textScan << 8 | character));
  }
  textScan = 0;
  return words;
}

void KeyboardInput::KeyUp() {
  textScan = 0;
  textIsTaken = false;
}

// Unlike ModifiersOf, this keeps the two Shift keys apart and reports the locks. Num Lock and
// Insert alone give 0x20 | 0x80 = 0xA0.
uint16_t ShiftFlagsOf(uint16_t sdlModifiers, bool insertOn) {
  uint16_t flags = 0;
  if (sdlModifiers & KMOD_RSHIFT) flags |= kbd::kShiftStateRightShift;
  if (sdlModifiers & KMOD_LSHIFT) flags |= kbd::kShiftStateLeftShift;
  if (sdlModifiers & KMOD_CTRL) flags |= kbd::kShiftStateCtrl;
  if (sdlModifiers & KMOD_ALT) flags |= kbd::kShiftStateAlt;
  if (sdlModifiers & KMOD_SCROLL) flags |= 0x10;
  if (sdlModifiers & KMOD_NUM) flags |= 0x20;
  if (sdlModifiers & KMOD_CAPS) flags |= 0x40;
  if (insertOn) flags |= 0x80;
  return flags;
}

}  // namespace sdlfe
