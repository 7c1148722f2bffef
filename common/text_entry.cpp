/*
 * Runs a one-line text entry as a loop over a private copy of the text. Each turn scrolls so that
 * the cursor is in view, redraws the box, blinks until a key waits and hands that key to
 * Entry::Take, which edits the copy or returns the key that ends the loop. The caller's buffer is
 * written only after the loop, and on Esc as well as on Enter. EnterNumber goes the same way
 * through a decimal text.
 */
#include "common/text_entry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/keys_mouse.h"
#include "common/number_text.h"
#include "common/ok_box.h"
#include "common/screen_rects.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/kbd.h"

namespace common {

namespace {

// State of one entry in progress. Between keys 0 <= pos <= text.size() holds, and after Scroll
// also first <= pos, which keeps the substr in Redraw within the text.
struct Entry {
  TextEntryBox& box;
  uint8_t kind;
  uint8_t allowMinus;
  std::string text;
  int pos = 0;    // cursor index in the text
  int first = 0;  // first visible character

  // At least 1: with a width of 0, Scroll would set `first` one past the cursor.
  int Visible() const { return box.visibleWidth > 0 ? static_cast<int>(box.visibleWidth) : 1; }
  // Characters the text may hold: the buffer keeps its terminator.
  int Capacity() const { return box.maxLength > 0 ? static_cast<int>(box.maxLength) - 1 : 0; }

  void Scroll() {
    if (pos < first) first = pos;
    // Puts the cursor in the last visible cell: with 10 cells, first 0 and pos 12, `first` becomes
    // 3 and cells 3 to 12 show.
    if (pos > first + Visible() - 1) first = pos - Visible() + 1;
    if (first < 0) first = 0;
  }

  void Redraw() {
    const HiddenMouseCursor hidden;
    FillBar(box.x1 + 2, box.y1 + 2, box.x2 - 2, box.y2 - 2, gfx::kBlue);
    std::string shown = text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(Visible()));
    if (kind == kEntryPassword) shown.assign(shown.size(), '*');
    const int colour = gfx::GetColour();
    gfx::SetColour(gfx::kYellow);
    gfx::OutTextXY(box.x1 + box.charWidth, box.y1 + 5, shown.c_str());
    gfx::SetColour(colour);
  }

  // The cursor cell: the lowest pixel rows of the character cell.
  void Blink() {
    const int left = box.x1 + box.charWidth + (pos - first) * box.charWidth;
    const int top = static_cast<int>(box.y2) - static_cast<int>(box.charWidth);
    const int bottom = static_cast<int>(box.y2) - 5;
    const HiddenMouseCursor hidden;
    // Only blue pixels turn green, so the yellow text stays. With y2 = 118 and charWidth 8 the
    // rows are 110 to 112, as the bottom is exclusive.
    RecolourRect(left, top, left + 8, bottom, gfx::kGreen, gfx::kBlue);
    clk::Delay(kBlinkLength_ms);
    RecolourRect(left, top, left + 8, bottom, gfx::kBlue, gfx::kGreen);
  }

  bool Accepts(int c) const {
    if (static_cast<int>(text.size()) >= Capacity()) return false;
    if (kind == kEntryNumber) {
      if (c == '-') return pos == 0 && allowMinus && text.find('-') == std::string::npos;
      if (c == '.') return text.find('.') == std::string::npos;
      // A zero cannot be typed at the start or directly after a leading minus, so "05" and "-05"
      // are refused while "10" passes.
      if (c == '0') return pos > 0 && !(pos == 1 && text[0] == '-');
      // No digit may go in front of a minus sign.
      if (c >= '1' && c <= '9') return !(pos == 0 && !text.empty() && text[0] == '-');
      return false;
    }
    if (c < ' ' || c > '{') return false;
    return !(c == ' ' && pos == 0);
  }

  // Returns the key that ends the entry, or 0 to go on.
  int16_t Take(int16_t key) {
    // A case that returns has used the key; one that breaks out has refused it and ends in the
    // beep, such as Enter in a date or password.
    switch (key) {
      case kKeyEsc: return key;
      case kKeyEnter:
        if (kind == kEntryNumber || kind == kEntryText) return key;
        break;
      case kKeyLeft:
        if (pos > 0) return --pos, 0;
        break;
      case kKeyRight:
        if (pos < static_cast<int>(text.size())) return ++pos, 0;
        break;
      case kKeyHome: pos = 0; return 0;
      case kKeyEnd: pos = static_cast<int>(text.size()); return 0;
      case kKeyBackspace:
        if (pos > 0) return text.erase(static_cast<std::size_t>(--pos), 1), 0;
        break;
      case kKeyDel:
        if (kind != kEntryDate && kind != kEntryPassword && pos < static_cast<int>(text.size()))
          return text.erase(static_cast<std::size_t>(pos), 1), 0;
        break;
      default:
        if (key > 0 && key < 256 && Accepts(key)) {
          int c = key;
          // A small letter typed after a space becomes a capital: "ram l" turns into "ram L". The
          // first letter stays as typed.
          if (kind == kEntryText && pos > 0 && text[pos - 1] == ' ' && std::islower(c)) c = std::toupper(c);
          text.insert(static_cast<std::size_t>(pos++), 1, static_cast<char>(c));
          return 0;
        }
        break;
    }
    SoundClickBeep();
    return 0;
  }
};

}  // namespace

TextEntryBox TextEntryBox::Place(int16_t x, int16_t y, int16_t visibleWidth, int16_t maxLength) {
  TextEntryBox box;
  box.x1 = static_cast<uint32_t>(x);
  box.y1 = static_cast<uint32_t>(y);
  // 8 pixels of margin on each side of the cells: x = 100 with 10 cells gives x2 = 196.
  box.x2 = static_cast<uint32_t>(x + visibleWidth * 8 + 16);
  box.y2 = static_cast<uint32_t>(y + 18);
  box.charWidth = 8;
  box.visibleWidth = static_cast<uint32_t>(visibleWidth);
  box.maxLength = static_cast<uint32_t>(maxLength);
  return box;
}

int16_t EnterText(TextEntryBox& box, uint8_t kind, char* text, uint8_t allowMinus) {
  if (box.maxLength < box.visibleWidth) ShowOkBox("Input-Box Error", 200, 200, 450, 260);
  // Takes at most maxLength - 1 characters, so the copy back, with its terminator, fits the
  // buffer.
  Entry entry{box, kind, allowMinus, std::string(text, strnlen(text, box.maxLength > 0 ? box.maxLength - 1 : 0))};
  int16_t result = 0;
  while (result == 0) {
    entry.Scroll();
    entry.Redraw();
    int64_t lastBlink = clk::Now_ms();
    while (!kbd::KeyWaiting()) {
      if (clk::Now_ms() - lastBlink >= kBlinkEvery_ms) {
        entry.Blink();
        lastBlink = clk::Now_ms();
      }
    }
    result = entry.Take(ReadKey());
  }
  std::memcpy(text, entry.text.c_str(), entry.text.size() + 1);
  if (kind == kEntryNumber) TruncateDecimals(text, 2);
  return result;
}

int16_t EnterNumber(TextEntryBox& box, int32_t& value, uint8_t allowMinus) {
  // At least 17 bytes, enough for a 32-bit number such as "-2147483648" whatever the box's length.
  std::string buffer(std::max<std::size_t>(box.maxLength, 16) + 1, '\0');
  std::snprintf(buffer.data(), buffer.size(), "%ld", static_cast<long>(value));
  // A box too short for the number's text keeps what fits.
  const std::size_t room = box.maxLength > 0 ? box.maxLength - 1u : 0u;
  if (std::strlen(buffer.data()) > room) buffer[room] = '\0';
  const int16_t key = EnterText(box, kEntryNumber, buffer.data(), allowMinus);
  // Read back whichever key ended the entry, so Esc does not bring the old value back.
  value = TextToLong(buffer.data());
  return key;
}

}  // namespace common
