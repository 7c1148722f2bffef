#pragma once
// Voucher amounts as whole cents: the amount box keeps two decimals, so
// sums and the balancing difference are exact.
#include <cstdint>
#include <optional>
#include <string>

namespace acctmain {

// The most an amount box takes: ten characters of digits and point.
constexpr int64_t kMaxLineCents = 999999999999;  // 9999999999.99
// The totals' boxes show thirteen characters.
constexpr int64_t kMaxTotalCents = 99999999999999;

// False for an amount the voucher cannot hold (negative, not finite, too large).
bool LineAmountFits(double amount);
int64_t AmountToCents(double amount);
double CentsToAmount(int64_t cents);
// "1000", "30.3", "-250.05": cents as the screen shows them.
std::string CentsText(int64_t cents);
// A balance (a sum of amounts) rounded to the cent and shown so.
std::string BalanceText(double balance);
// Cents as a box of `width` characters shows them: whole, or with decimals
// cut where only they do not fit; '#' across the box when the whole part
// does not fit, so that no digit of it is lost.
std::string BoxAmountText(int64_t cents, int width);

// The largest voucher number the entries file holds.
constexpr uint32_t kMaxVoucherNumber = 4294967295u;
// A typed voucher number (digits); none when it is larger than the field holds.
std::optional<uint32_t> ParseVoucherNumber(const char* digits);

}  // namespace acctmain
