/*
 * Converts amounts between doubles, whole cents and screen text, and reads typed voucher numbers.
 * The text functions all go through CentsText, so a figure looks the same in a list as in a box.
 */
#include "acctmain/books/voucher_amounts.h"

#include <cmath>
#include <cstdio>

namespace acctmain {

bool LineAmountFits(double amount) {
  return std::isfinite(amount) && amount >= 0 && AmountToCents(amount) <= kMaxLineCents;
}

int64_t AmountToCents(double amount) {
  // Infinity, NaN and huge values become one cent beyond the totals' limit, which also keeps
  // llround within 64 bits.
  if (!std::isfinite(amount) || std::fabs(amount) > 9e15) return amount < 0 ? -kMaxTotalCents - 1 : kMaxTotalCents + 1;
  return std::llround(amount * 100);
}

double CentsToAmount(int64_t cents) { return static_cast<double>(cents) / 100.0; }

std::string CentsText(int64_t cents) {
  // Negated as unsigned, because the lowest int64_t has no positive counterpart.
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  char text[32];
  std::snprintf(text, sizeof text, "%s%llu", cents < 0 ? "-" : "", static_cast<unsigned long long>(magnitude / 100));
  std::string out = text;
  const unsigned fraction = static_cast<unsigned>(magnitude % 100);
  if (fraction != 0) {
    std::snprintf(text, sizeof text, ".%02u", fraction);
    out += text;
    // 3030 cents gives "30.30" and then "30.3"; 5 cents stays "0.05".
    if (out.back() == '0') out.pop_back();
  }
  return out;
}

std::string BalanceText(double balance) { return CentsText(AmountToCents(balance)); }

std::string BoxAmountText(int64_t cents, int width) {
  const std::string text = CentsText(cents);
  if (width <= 0 || static_cast<int>(text.size()) <= width) return text;
  const std::size_t point = text.find('.');
  const std::size_t whole = point == std::string::npos ? text.size() : point;
  if (static_cast<int>(whole) > width) return std::string(static_cast<std::size_t>(width), '#');
  std::string cut = text.substr(0, static_cast<std::size_t>(width));
  // "12345.67" in a width of 6 is cut to "12345." and shown as "12345".
  if (cut.back() == '.') cut.pop_back();
  return cut;
}

std::optional<uint32_t> ParseVoucherNumber(const char* digits) {
  uint64_t value = 0;
  for (const char* c = digits; *c >= '0' && *c <= '9'; ++c) {
    value = value * 10 + static_cast<uint64_t>(*c - '0');
    // Tested at each digit, so value cannot overflow however long the input; no digits at all give
    // 0.
    if (value > kMaxVoucherNumber) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace acctmain
