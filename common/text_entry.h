#pragma once
// The library's one-line text entry for the graphics screen: a blue box
// with yellow text that scrolls over a longer text, a blinking cursor cell,
// and editing by Left, Right, Home, End, Backspace and Del.
#include <cstdint>

namespace common {

// The entry cursor's blink, the same in every program's text entry: once a
// second while no key comes, the cursor cell changed for a moment.
constexpr int kBlinkEvery_ms = 1000;
constexpr int kBlinkLength_ms = 150;

// The entry's box, packed like the input boxes of acctmain's screens.
struct TextEntryBox {
  uint32_t x1 : 10 = 0;
  uint32_t y1 : 9 = 0;
  uint32_t x2 : 10 = 0;
  uint32_t y2 : 9 = 0;
  uint32_t charWidth : 5 = 8;      // width of a character cell in pixels
  uint32_t visibleWidth : 12 = 0;  // character cells the box shows
  uint32_t spare : 1 = 0;
  uint32_t maxLength : 12 = 0;  // the text holds at most maxLength - 1 characters
  uint32_t spare2 : 4 = 0;

  // A box at (x, y) showing visibleWidth cells of 8 pixels.
  static TextEntryBox Place(int16_t x, int16_t y, int16_t visibleWidth, int16_t maxLength);
};

// Entry kinds: 0 a number, 1 a text; 4 (date) and 6 (password, shown as
// stars) edit like a text without Del.
enum : uint8_t { kEntryNumber = 0, kEntryText = 1, kEntryDate = 4, kEntryPassword = 6 };

// Edits `text` (at least maxLength bytes) in place. Esc ends every kind,
// Enter kinds 0 and 1; the result is the key that ended the entry. A number
// is cut after two decimals; `allowMinus` lets a number start with '-'.
int16_t EnterText(TextEntryBox& box, uint8_t kind, char* text, uint8_t allowMinus);
// The same for a 32-bit number through its decimal text.
int16_t EnterNumber(TextEntryBox& box, int32_t& value, uint8_t allowMinus);

}  // namespace common
