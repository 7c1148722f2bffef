#include "widgets/input_box.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "widgets/fatal_error.h"
#include "widgets/screen_basics.h"

using namespace common;

namespace widgets {

namespace {

constexpr int16_t kCursorPastText = 29;

// The text cut to `n` characters (nothing when n < 1).
std::string Cut(const char* text, int n) {
  std::string copy(text ? text : "");
  if (n < 0) n = 0;
  if (copy.size() > static_cast<std::size_t>(n)) copy.resize(n);
  return copy;
}

// The editor's working buffer of a number: at least the box's size.
std::vector<char> NumberBuffer(const InputBox& box, const char* digits) {
  // The 32 spare bytes hold the longest digits passed in, even when maxLength is tiny, and zero
  // filling keeps the text ended.
  std::vector<char> buffer(box.maxLength + 32, '\0');
  std::snprintf(buffer.data(), buffer.size(), "%s", digits);
  return buffer;
}

// The box a number is edited in. The editor keeps maxLength characters of
// the text it is given and takes the caret no further than maxLength - 1: a
// number longer than that (an amount proposed with its decimals) is edited
// with room for the whole of it, so that the caret reaches its end and Enter
// keeps what was shown.
InputBox WithRoomFor(const InputBox& box, const char* digits) {
  InputBox editing = box;
  const std::size_t length = std::strlen(digits);
  if (length >= editing.maxLength) editing.maxLength = static_cast<uint32_t>(length + 1);
  return editing;
}

// A number is edited on one line, without a minus and without a date's
// checks, whatever else the caller's options say.
EditOptions NumberEdit(const EditOptions& options) {
  return {.showOld = options.showOld, .noEmpty = options.noEmpty, .escOk = options.escOk};
}

}  // namespace

InputBox* InputBox::Place(InputBox* box, int16_t x, int16_t y, int16_t visibleWidth, int16_t maxLength,
                          const char* label, uint8_t showLabel) {
  if (!box) box = new (std::nothrow) InputBox;
  if (!box) return nullptr;
  box->PlaceScaled(x, y, visibleWidth, maxLength, label, showLabel, 8);
  return box;
}

void InputBox::PlaceScaled(int16_t x, int16_t y, int16_t newVisibleWidth, int16_t newMaxLength, const char* newLabel,
                           uint8_t newShowLabel, int16_t newCharWidth) {
  charWidth = static_cast<uint32_t>(newCharWidth);
  visibleWidth = static_cast<uint32_t>(newVisibleWidth);
  maxLength = static_cast<uint32_t>(newMaxLength);
  showLabel = newShowLabel & 1;
  std::snprintf(label, sizeof label, "%s", newLabel ? newLabel : "");
  Move(x, y);
}

void InputBox::Move(int16_t x, int16_t y) {
  x1 = static_cast<uint32_t>(x);
  y1 = static_cast<uint32_t>(y);
  // One blank cell is left on each side of the text. At (100, 50) with visibleWidth 10 and 8-pixel
  // cells the box ends at (196, 68). This also overrides a width set by SetBoxWidth.
  x2 = static_cast<uint32_t>(x + charWidth * (visibleWidth + 2));
  y2 = static_cast<uint32_t>(y + charWidth + 10);
}

// Counts 10 pixels a character here, not charWidth: n = 12 with 8-pixel cells gives 136 pixels.
void InputBox::SetBoxWidth(int16_t n) { x2 = static_cast<uint32_t>(x1 + n * 10 + 2 * charWidth); }

void InputBox::SetMaxLength(int16_t n) { maxLength = static_cast<uint32_t>(n); }

InputBox* AllocateInputBox(InputBox* storage) {
  if (storage) return storage;
  return new (std::nothrow) InputBox;
}

int16_t InputBox::LabelLeft() const {
  if (!showLabel) return static_cast<int16_t>(x1);
  return static_cast<int16_t>(static_cast<int>(x1) - static_cast<int>(std::strlen(label) * charWidth) - 15);
}

void InputBox::Draw(const char* text, int16_t labelOffset, uint8_t kind, uint8_t eraseOld, uint8_t wrap,
                    int16_t wrapEvery) {
  const HiddenMouseCursor hidden;
  const std::string copy = wrap ? std::string(text ? text : "") : Cut(text, static_cast<int>(visibleWidth) - 1);
  const int cw = static_cast<int>(charWidth);
  const int offset = labelOffset == -1 ? static_cast<int>(x1) - LabelLeft() : labelOffset;
  if (showLabel) {
    gfx::SetColour(gfx::kMagenta);
    gfx::OutTextXY(static_cast<int>(x1) - offset, static_cast<int>(y1) + cw, label);
  }
  if (kind == kAmountDisplay) {
    // The amount shown before goes; nothing else in the box is touched.
    if (eraseOld) {
      ReplaceColourInRect(static_cast<int16_t>(x1 + 2), static_cast<int16_t>(y1 + 2), static_cast<int16_t>(x2 - 1),
                          static_cast<int16_t>(y2 - 1), gfx::kYellow, static_cast<int16_t>(gfx::BkColour()));
    }
    x2 = static_cast<uint32_t>(x1 + visibleWidth * 10 + 2 * charWidth);
    gfx::SetColour(gfx::kYellow);
    gfx::OutTextXY(static_cast<int>(x1) + cw, static_cast<int>(y1) + 6, copy.c_str());
    return;
  }
  gfx::MoveTo(static_cast<int>(x1) + cw, static_cast<int>(y1) - 5);
  gfx::SetColour(gfx::kYellow);
  if (!wrap) {
    FillBar(static_cast<int16_t>(x1 + 2), static_cast<int16_t>(y1 + 2), static_cast<int16_t>(x2 - 2),
            static_cast<int16_t>(y2 - 2), gfx::kBlue);
    gfx::OutTextXY(static_cast<int>(x1) + cw, static_cast<int>(y1) + 5, copy.c_str());
  } else {
    int drawn = 0;
    for (const char c : copy) {
      DrawCharAt(c, -1, -1);
      gfx::MoveRel(cw, 0);
      if (wrapEvery > 0 && ++drawn % wrapEvery == 0) {
        gfx::MoveTo(static_cast<int>(x1) + cw, gfx::GetY() + cw + cw / 2);
      }
    }
  }
  if (kind == kDisplayInput) {
    FillBar(static_cast<int16_t>(x1 + 2), static_cast<int16_t>(y1 + 2), static_cast<int16_t>(x2 - 2),
            static_cast<int16_t>(y2 - 2), gfx::kBlue);
  }
}

void InputBox::ShowNumber(double value, uint8_t kind, uint8_t eraseOld) {
  char text[40];
  std::snprintf(text, sizeof text, "%.16g", value);
  Draw(text, -1, kind, eraseOld, 0, 0);
}

void InputBox::ShowChoice(const char* text) {
  FillBar(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2), static_cast<int16_t>(y2),
          static_cast<int16_t>(gfx::BkColour()));
  const std::string copy = Cut(text, static_cast<int>(visibleWidth) - 1);
  const HiddenMouseCursor hidden;
  gfx::SetColour(gfx::kYellow);
  gfx::OutTextXY(static_cast<int>(x1 + charWidth), static_cast<int>(y1) + 5, copy.c_str());
}

void InputBox::DrawVisibleText(const char* text, int16_t shownWidth, int16_t first) {
  // The old content is wiped in the current fill style even when first lies past the end, which
  // leaves the box empty. One cell fewer than the width is filled with text, so the cursor has a
  // place after it.
  gfx::Bar(static_cast<int>(x1) + 2, static_cast<int>(y1) + 2, static_cast<int>(x2) - 2, static_cast<int>(y2) - 2);
  const std::size_t length = std::strlen(text);
  if (first < 0 || static_cast<std::size_t>(first) >= length) return;
  const std::string part = Cut(text + first, shownWidth - 1);
  gfx::OutTextXY(static_cast<int>(x1 + charWidth), static_cast<int>(y1) + 5, part.c_str());
}

void InputBox::ExtendText(char* text, int16_t& len, int16_t pos) {
  // Beyond the end there would be a gap of undefined characters, so the program stops instead.
  if (pos > len) FatalError(kCursorPastText);
  // Inside the text the length stays and the typed character overwrites. At the end the new
  // terminator is written before the character itself, so the buffer needs room for one more.
  if (pos == len) {
    ++len;
    text[len] = '\0';
  }
}

void InputBox::PutTypedChar(char* text, int16_t pos, int16_t& len, char character) {
  ExtendText(text, len, pos);
  // The cell is wiped at the graphics position. Neither pos nor that position is advanced here;
  // the caller does both.
  const int cx = gfx::GetX(), cy = gfx::GetY();
  gfx::Bar(cx, cy - 3, cx + 8, cy + 8);
  character = CapitalisedAt(text, pos, character);
  text[pos] = character;
  DrawCharAt(character, -1, -1);
}

void InputBox::PutNumberChar(char* text, int16_t shownWidth, int16_t& first, int16_t& col, int16_t pos, int16_t& len,
                             char character) {
  if (col >= shownWidth - 1) {
    // The text is ended before it is drawn.
    ExtendText(text, len, pos);
    text[pos] = character;
    ++first;
    DrawVisibleText(text, shownWidth, first);
    return;
  }
  PutTypedChar(text, pos, len, character);
  ++col;
  gfx::MoveRel(static_cast<int>(charWidth), 0);
}

char CapitalisedAt(const char* text, int16_t pos, char character) {
  // Testing pos first keeps text[-1] from being read. The casts matter because the ctype functions
  // take no negative char values.
  if ((pos == 0 || text[pos - 1] == ' ') && std::isalpha(static_cast<unsigned char>(character))) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
  }
  return character;
}

void ShortenDateText(char* text) {
  // Bounded: a short text has nothing to read at 8 and 9.
  if (strnlen(text, 9) < 9) return;
  // "01-04-2003" becomes "01-04-03": the last two year digits move over the century. With exactly
  // nine characters, index 9 is the terminator, still within the text.
  text[6] = text[8];
  text[7] = text[9];
  text[8] = '\0';
}

EditResult InputBox::EditLong(uint8_t kind, int32_t& value, const EditOptions& options) {
  char digits[16] = "";
  if (value != 0) std::snprintf(digits, sizeof digits, "%u", static_cast<uint32_t>(value));
  InputBox editing = WithRoomFor(*this, digits);
  std::vector<char> text = NumberBuffer(editing, digits);
  const EditResult result = editing.Edit(kind, text.data(), NumberEdit(options));
  value = static_cast<int32_t>(static_cast<uint32_t>(std::strtoll(text.data(), nullptr, 10)));
  return result;
}

EditResult InputBox::EditDouble(uint8_t kind, double& value, const EditOptions& options) {
  char digits[40] = "";
  if (value != 0) std::snprintf(digits, sizeof digits, "%.16g", value);
  // A value below one is shown without its 0 (".3"): the editor refuses Enter
  // on a number that starts with 0, and an amount shown must be kept by Enter.
  const char* shown = std::strncmp(digits, "0.", 2) == 0 ? digits + 1 : digits;
  InputBox editing = WithRoomFor(*this, shown);
  std::vector<char> text = NumberBuffer(editing, shown);
  const EditResult result = editing.Edit(kind, text.data(), NumberEdit(options));
  value = std::strtod(text.data(), nullptr);
  return result;
}

}  // namespace widgets
