#pragma once
// The text-mode entry form: a table of fields edited in order until the
// user accepts them.
#include <cstdint>
#include <span>

#include "rpto/text_field.h"

namespace rpto {

constexpr int kFormResultSize = 80;

// One field of an entry form; a field names only what differs from these
// defaults.
struct TextEntryField {
  const char* initialText = "";
  const char* label = "";
  int16_t width = 0;
  char result[kFormResultSize] = {};  // receives the entered text
  int16_t x = 0;                      // relative to the form's window
  int16_t y = 0;
  TextInputType inputType = TextInputType::AnyKey;
  uint8_t showLabel = 1;
  uint8_t editable = 0;
  int16_t kind = -1;
  int16_t rows = 1;
};

// The fields in the form's window (10,4)-(70,bottom); each field's text
// goes into its result. Returns 1: the form has no cancel.
int RunTextEntryForm(std::span<TextEntryField> fields, int16_t bottom);

}  // namespace rpto
