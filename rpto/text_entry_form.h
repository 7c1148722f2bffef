#pragma once
// The text-mode entry form: fields made from parallel tables, edited in
// order until the user accepts them.
#include <cstdint>

namespace rpto {

constexpr int kFormResultSize = 80;

// n fields; places relative to the form's window (10,4)-(70,bottom). Each
// field's text goes into its 80-character result slot. Returns 1: the form
// has no cancel.
int RunTextEntryForm(int n, const char* const* initialTexts, const char* const* labels, const int16_t* widths,
                     char (*results)[kFormResultSize], const int16_t* xs, const int16_t* ys,
                     const uint8_t* inputTypes, const uint8_t* showLabels, const uint8_t* editables,
                     const int16_t* kinds, const int16_t* rows, int16_t bottom);

}  // namespace rpto
