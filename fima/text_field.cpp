/*
 * Builds on rpto's text field but never brings back what lay under it. The constructor zeroes the
 * saved cells and Draw passes false, so a move has only zeros to put back.
 */
#include "fima/text_field.h"

#include <new>

#include "common/keys_mouse.h"
#include "platform/con.h"

using namespace common;

namespace fima {

TextField::TextField(int16_t atX, int16_t atY, int16_t fieldWidth, const char* fieldLabel, int16_t fieldKind,
                     uint8_t withLabel, int16_t rows, const char* fieldText)
    : rpto::TextField(atX, atY, fieldWidth, fieldLabel, 0, fieldKind, withLabel, rows, fieldText) {
  // The store of saved cells is never filled: putting it back blanks.
  savedCells.assign(static_cast<std::size_t>(width + 1) * height * 2, 0);
}

std::unique_ptr<TextField> TextField::Create(int16_t x, int16_t y, int16_t width, const char* label, int16_t kind,
                                             uint8_t showLabel, int16_t rows, const char* text) {
  // Running out of memory gives null instead of an exception.
  try {
    return std::unique_ptr<TextField>(new TextField(x, y, width, label, kind, showLabel, rows, text));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void TextField::Draw() {
  rpto::TextField::Draw(false);
  con::SetCursorShape(con::CursorShape::Hidden);
}

void TextField::Move(int dx, int dy) {
  // Lives to the end of the method, so it covers both the relocation and the redraw.
  const HiddenMouseCursor hidden;
  if (Relocate(dx, dy)) Draw();
}

}  // namespace fima
