#pragma once
// An account of the chart as the accounts file "acf.dat" stores it: its
// group, its name and its opening balance as decimal text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/group_record.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kOpeningTextSize = 22;

struct AccountRecord {
  int16_t group = 0;
  char name[kChartNameSize] = {};       // NUL-terminated, zero-padded
  char opening[kOpeningTextSize] = {};  // decimal text, NUL-terminated
};
constexpr std::size_t kAccountRecordSize = 66;
static_assert(2 + kChartNameSize + kOpeningTextSize == kAccountRecordSize);

void EncodeAccountRecord(ByteWriter& out, const AccountRecord& record);
// Reads 66 bytes; both texts come back terminated. `terminated` tells
// whether both stored slots held their own NUL.
AccountRecord DecodeAccountRecord(ByteReader& in, bool* terminated = nullptr);

// The general number form with precision 16 ("-12.5", "0", "1e+16"): what
// the accounts file keeps for an opening balance. Always fits the slot.
std::string FormatOpeningText(double value);
// Leading blanks, sign, digits, point and exponent as far as they form a
// number; 0 for text that does not start with one. `finite` is cleared for
// a number too large to hold.
double ParseOpeningText(const char* text, bool* finite = nullptr);

}  // namespace common
