#pragma once
// fima's older text field: the moving labels and the paddle of the game.
// It keeps two direction flags, never saves the cells under it (a move
// blanks its old place) and leaves the text cursor hidden.
#include <cstdint>
#include <memory>

#include "rpto/text_field.h"

namespace fima {

struct TextField : rpto::TextField {
  uint8_t movingRight = 1;
  uint8_t movingDown = 1;

  TextField(int16_t x, int16_t y, int16_t width, const char* label, int16_t kind, uint8_t showLabel, int16_t rows,
            const char* text);
  static std::unique_ptr<TextField> Create(int16_t x, int16_t y, int16_t width, const char* label, int16_t kind,
                                           uint8_t showLabel, int16_t rows, const char* text);

  // Draws without saving the cells under the field; the cursor stays hidden.
  void Draw();
  // Its saved cells stay zero, so the move blanks the old place to cells of
  // code 0 on black before drawing at the new one.
  void Move(int dx, int dy);
};

}  // namespace fima
