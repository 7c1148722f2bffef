#pragma once
// Small number helpers shared by the reports and the screens.
#include <cstdint>

namespace common {

// Cuts a number text after n characters past its last '.', never rounding.
// A text without '.', or whose only '.' is its first character, stays.
void TruncateDecimals(char* text, int16_t n);
// Leading blanks, optional sign, digits up to the first non-digit; 0 when
// no digit comes.
int32_t TextToLong(const char* text);
int16_t MaxOf(int16_t a, int16_t b);
double MaxOfReals(double a, double b);

}  // namespace common
