#pragma once
// Amount texts of the report lists: a double as the report columns
// show it, and the fit of such a text into its column.
#include <string>

namespace common {

// Rounds to 6 decimals (so that sums of cents show their cents), writes the
// value with `significantDigits` significant digits in plain notation (never
// an exponent), drops trailing zeros and the point, then cuts after two
// decimals without rounding (TruncateDecimals).
std::string AmountText(double value, int significantDigits = 16);

// The value AmountText shows, for zero and sign tests.
double RoundedAmount(double value);

// A text wider than its column fills the column with '#', so that no digit
// is silently lost; a text that fits is returned as it is.
std::string FitAmountColumn(const std::string& text, int width);

}  // namespace common
