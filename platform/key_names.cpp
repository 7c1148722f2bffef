/*
 * Builds BIOS key words from typed characters, from named keys with modifiers, and from the key
 * names of scripts. A script name first loses its modifier prefixes; what is left goes to the
 * character table if it is one character long, otherwise to the named keys and then their aliases.
 * Both routes end in a BiosKeyWord overload, so a script and a direct caller get the same word for
 * the same key. The result 0 means that there is no such key or combination.
 */
#include "platform/key_names.h"

#include <strings.h>
#include <cctype>
#include <cstring>

#include "platform/kbd.h"

namespace kbd {
namespace {

struct ScanKey {
  uint8_t scan;
  char plain, shifted;
};

// The keys that type a character, US layout.
constexpr ScanKey kCharacterKeys[] = {
    {0x02, '1', '!'},  {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},  {0x07, '6', '^'},
    {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'}, {0x0C, '-', '_'},  {0x0D, '=', '+'},
    {0x10, 'q', 'Q'},  {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'},
    {0x16, 'u', 'U'},  {0x17, 'i', 'I'}, {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'},  {0x1B, ']', '}'},
    {0x1E, 'a', 'A'},  {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'},  {0x23, 'h', 'H'},
    {0x24, 'j', 'J'},  {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'}, {0x29, '`', '~'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'}, {0x2F, 'v', 'V'},  {0x30, 'b', 'B'},
    {0x31, 'n', 'N'},  {0x32, 'm', 'M'}, {0x33, ',', '<'}, {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

// Also tells which of the key's two characters matched: '!' finds the '1' key with shifted true.
// Space has the same character twice and reports false. When nothing matches, shifted is left as
// it was.
const ScanKey* FindCharacterKey(char c, bool& shifted) {
  for (const ScanKey& k : kCharacterKeys) {
    if (k.plain == c) {
      shifted = false;
      return &k;
    }
    if (k.shifted == c) {
      shifted = true;
      return &k;
    }
  }
  return nullptr;
}

// Scan codes of the named keys: plain, with Shift, with Ctrl, with Alt;
// the character of the plain key (0 for none), with Ctrl, with Alt.
struct NamedKey {
  const char* name;
  Key key;
  uint8_t scan, shiftScan, ctrlScan, altScan;
  uint8_t character, ctrlCharacter;
};

// Shift, Ctrl and Alt scans are stored, not computed, since they follow no single offset: Shift
// adds 0x19 to F1 to F10 but 2 to F11 and F12, and nothing to the arrows.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", Key::Enter, 0x1C, 0x1C, 0x1C, 0x1C, 0x0D, 0x0A},
    {"Esc", Key::Esc, 0x01, 0x01, 0x01, 0x01, 0x1B, 0x1B},
    {"Tab", Key::Tab, 0x0F, 0x0F, 0x94, 0xA5, 0x09, 0x00},
    {"Backspace", Key::Backspace, 0x0E, 0x0E, 0x0E, 0x0E, 0x08, 0x7F},
    {"Space", Key::Space, 0x39, 0x39, 0x39, 0x39, 0x20, 0x20},
    {"Up", Key::Up, 0x48, 0x48, 0x8D, 0x98, 0, 0},
    {"Down", Key::Down, 0x50, 0x50, 0x91, 0xA0, 0, 0},
    {"Left", Key::Left, 0x4B, 0x4B, 0x73, 0x9B, 0, 0},
    {"Right", Key::Right, 0x4D, 0x4D, 0x74, 0x9D, 0, 0},
    {"Home", Key::Home, 0x47, 0x47, 0x77, 0x97, 0, 0},
    {"End", Key::End, 0x4F, 0x4F, 0x75, 0x9F, 0, 0},
    {"PgUp", Key::PgUp, 0x49, 0x49, 0x84, 0x99, 0, 0},
    {"PgDn", Key::PgDn, 0x51, 0x51, 0x76, 0xA1, 0, 0},
    {"Ins", Key::Ins, 0x52, 0x52, 0x92, 0xA2, 0, 0},
    {"Del", Key::Del, 0x53, 0x53, 0x93, 0xA3, 0, 0},
    {"F1", Key::F1, 0x3B, 0x54, 0x5E, 0x68, 0, 0},
    {"F2", Key::F2, 0x3C, 0x55, 0x5F, 0x69, 0, 0},
    {"F3", Key::F3, 0x3D, 0x56, 0x60, 0x6A, 0, 0},
    {"F4", Key::F4, 0x3E, 0x57, 0x61, 0x6B, 0, 0},
    {"F5", Key::F5, 0x3F, 0x58, 0x62, 0x6C, 0, 0},
    {"F6", Key::F6, 0x40, 0x59, 0x63, 0x6D, 0, 0},
    {"F7", Key::F7, 0x41, 0x5A, 0x64, 0x6E, 0, 0},
    {"F8", Key::F8, 0x42, 0x5B, 0x65, 0x6F, 0, 0},
    {"F9", Key::F9, 0x43, 0x5C, 0x66, 0x70, 0, 0},
    {"F10", Key::F10, 0x44, 0x5D, 0x67, 0x71, 0, 0},
    {"F11", Key::F11, 0x85, 0x87, 0x89, 0x8B, 0, 0},
    {"F12", Key::F12, 0x86, 0x88, 0x8A, 0x8C, 0, 0},
};

// An alias leads to a Key, not to codes, so its key words come from the one row in kNamedKeys.
struct Alias {
  const char* name;
  Key key;
};
constexpr Alias kAliases[] = {{"Return", Key::Enter},  {"Escape", Key::Esc},  {"Insert", Key::Ins},
                              {"Delete", Key::Del},    {"PageUp", Key::PgUp}, {"PageDown", Key::PgDn},
                              {"BkSp", Key::Backspace}};

// The scan code is the high byte: 0x1C and 0x0D give 0x1C0D, plain Enter.
uint16_t Word(uint8_t scan, uint8_t character) { return uint16_t(scan << 8 | character); }

// Moves name past the prefix, in any letter case, but only if something follows it; a bare "Alt+"
// is left whole and ends up as an unknown name. On failure name does not move.
bool StripPrefix(const char*& name, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (strncasecmp(name, prefix, n) != 0 || name[n] == '\0') return false;
  name += n;
  return true;
}

}  // namespace

uint16_t BiosKeyWord(char character, unsigned modifiers) {
  bool shifted = false;
  const ScanKey* k = FindCharacterKey(character, shifted);
  if (!k) return 0;
  // Space gives 0x3920 under every modifier, the same word as Key::Space.
  if (k->scan == 0x39) return Word(0x39, ' ');
  // Alt is tested before Ctrl, so it wins when both are held, here and for named keys.
  if (modifiers & kAlt) {
    // Alt with the top row has scan codes of its own: '1' gives 0x7800 and '9' gives 0x8000, and
    // '0', '-' and '=' carry on from there.
    if (k->plain >= '1' && k->plain <= '9') return Word(uint8_t(0x78 + (k->plain - '1')), 0);
    if (k->plain == '0') return Word(0x81, 0);
    if (k->plain == '-') return Word(0x82, 0);
    if (k->plain == '=') return Word(0x83, 0);
    return Word(k->scan, 0);
  }
  if (modifiers & kCtrl) {
    char c = k->plain;
    // Working from the plain character makes 'a' and 'A' alike: both give 0x1E01 with Ctrl.
    if (c >= 'a' && c <= 'z') return Word(k->scan, uint8_t(c - 'a' + 1));
    switch (c) {
      case '[': return Word(k->scan, 0x1B);
      case ']': return Word(k->scan, 0x1D);
      case '\\': return Word(k->scan, 0x1C);
      case '-': return Word(k->scan, 0x1F);
      // The character is 0 but the word is 0x0300, so it is not mistaken for "no key word".
      case '2': return Word(k->scan, 0x00);
      case '6': return Word(k->scan, 0x1E);
      default: return 0;
    }
  }
  // Shift sets the state and does not toggle it: 'A' with Shift is still 'A', 0x1E41.
  if (modifiers & kShift) shifted = true;
  return Word(k->scan, uint8_t(shifted ? k->shifted : k->plain));
}

uint16_t BiosKeyWord(Key key, unsigned modifiers) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.key != key) continue;
    if (modifiers & kAlt) {
      // Alt with a key that types a character gives no character.
      return Word(k.altScan, key == Key::Space ? 0x20 : 0);
    }
    if (modifiers & kCtrl) return Word(k.ctrlScan, k.ctrlCharacter);
    if (modifiers & kShift) {
      // The table row would give the tab character 0x09 here; Shift+Tab carries none, so readers
      // see it as an extended key.
      if (key == Key::Tab) return Word(0x0F, 0);
      return Word(k.shiftScan, k.character);
    }
    return Word(k.scan, k.character);
  }
  return 0;
}

uint16_t KeyWordFromName(const char* name) {
  if (!name || !*name) return 0;
  unsigned modifiers = 0;
  // Goes round until no prefix matches, so prefixes may come in any order: "Ctrl+Alt+Del" and
  // "Alt+Ctrl+Del" set the same bits.
  for (bool more = true; more;) {
    more = false;
    if (StripPrefix(name, "Alt+")) modifiers |= kAlt, more = true;
    else if (StripPrefix(name, "Ctrl+")) modifiers |= kCtrl, more = true;
    else if (StripPrefix(name, "Shift+")) modifiers |= kShift, more = true;
  }
  // Reading name[1] is in range because the name is never empty here: an empty one was turned away
  // above, and StripPrefix always leaves a character. "Shift++" therefore names the '+' key.
  if (name[1] == '\0') {
    char c = name[0];
    // Alt+C and Ctrl+A name the letter key, whatever its case.
    if (modifiers & (kAlt | kCtrl)) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Without Ctrl or Alt the case counts: "a" gives 0x1E61, while "A" and "Shift+a" give 0x1E41.
    return BiosKeyWord(c, modifiers);
  }
  for (const NamedKey& k : kNamedKeys)
    if (strcasecmp(name, k.name) == 0) return BiosKeyWord(k.key, modifiers);
  for (const Alias& a : kAliases)
    if (strcasecmp(name, a.name) == 0) return BiosKeyWord(a.key, modifiers);
  return 0;
}

}  // namespace kbd
