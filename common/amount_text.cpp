#include "common/amount_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/number_text.h"

namespace common {

double RoundedAmount(double value) {
  if (!std::isfinite(value)) return value;
  double scaled = value * 1e6;
  // Beyond 2^53 there are no decimals left to round.
  if (std::fabs(scaled) >= 9007199254740992.0) return value;
  return std::round(scaled) / 1e6;
}

std::string AmountText(double value, int significantDigits) {
  double rounded = RoundedAmount(value);
  if (!std::isfinite(rounded)) return std::isnan(rounded) ? "0" : (rounded < 0 ? "-#" : "#");
  if (rounded == 0) rounded = 0;  // no "-0"
  // As many decimals as the significant digits leave, at most the 6 kept.
  int decimals = 0;
  if (rounded != 0) decimals = significantDigits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  // Trailing zeros and a trailing point drop, as the general number form has it.
  if (std::strchr(buffer, '.')) {
    std::size_t n = std::strlen(buffer);
    while (n > 0 && buffer[n - 1] == '0') buffer[--n] = 0;
    if (n > 0 && buffer[n - 1] == '.') buffer[--n] = 0;
  }
  TruncateDecimals(buffer, 2);
  return buffer;
}

std::string FitAmountColumn(const std::string& text, int width) {
  if (static_cast<int>(text.size()) <= width) return text;
  return std::string(static_cast<std::size_t>(width), '#');
}

}  // namespace common
