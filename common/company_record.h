#pragma once
// The company record: the whole of "cole.dat", part of fima's company save
// request, of a company backup and of the print request. 884 bytes,
// little-endian, fields back to back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr int kMaxUsers = 20;
constexpr std::size_t kCompanyNameSize = 51;
constexpr std::size_t kAddressSize = 80;
constexpr std::size_t kTaxNumberSize = 41;
constexpr std::size_t kBooksBeginTextSize = 12;
constexpr std::size_t kCurrencySize = 4;
constexpr std::size_t kPasswordSlotSize = 11;
constexpr std::size_t kUserNameSize = 22;
constexpr std::size_t kCompanyReservedSize = 22;
constexpr std::size_t kCompanyReserved2Size = 11;
constexpr uint8_t kUseSecurityFlag = 0x01;
constexpr const char* kNoCompanyName = "No Company Selected";

// Slots keep their bytes as stored ("a record read from disk is used
// unchanged"); read a text out of one with SlotText, never as a C string.
struct CompanyRecord {
  char name[kCompanyNameSize] = {};
  char address[kAddressSize] = {};
  char taxNumber[kTaxNumberSize] = {};
  char booksBegin[kBooksBeginTextSize] = {};  // "%02d-%02d-%4d"
  char currency[kCurrencySize] = {};
  char passwords[kMaxUsers][kPasswordSlotSize] = {};
  char userNames[kMaxUsers][kUserNameSize] = {};
  uint8_t reserved[kCompanyReservedSize] = {};
  uint8_t reserved2[kCompanyReserved2Size] = {};
  int16_t userCount = 0;
  uint8_t flags = 0;  // bit 0: use security

  // Every byte 0, no users, the name "No Company Selected".
  static CompanyRecord& Create(CompanyRecord& storage);
  static CompanyRecord Create();

  bool UsesSecurity() const { return flags & kUseSecurityFlag; }
  // The user count as far as the slots go (0 .. 20), whatever was stored.
  int ValidUserCount() const;
};
constexpr std::size_t kCompanyRecordSize = 884;
static_assert(kCompanyNameSize + kAddressSize + kTaxNumberSize + kBooksBeginTextSize + kCurrencySize +
                  kMaxUsers * kPasswordSlotSize + kMaxUsers * kUserNameSize + kCompanyReservedSize +
                  kCompanyReserved2Size + 2 + 1 ==
              kCompanyRecordSize);

// Offsets other programs copy by: fima's restore reply sends the name field
// and one byte more, then the books-begin field.
constexpr std::size_t kCompanyBooksBeginOffset = 172;

void EncodeCompanyRecord(ByteWriter& out, const CompanyRecord& record);
std::vector<uint8_t> EncodeCompanyRecord(const CompanyRecord& record);
// Reads 884 bytes as they are.
CompanyRecord DecodeCompanyRecord(ByteReader& in);

// The text of a slot: up to its NUL or its end.
std::string SlotText(const char* slot, std::size_t size);
template <std::size_t N>
std::string SlotText(const char (&slot)[N]) {
  return SlotText(slot, N);
}
// Writes a text into a slot: cut to size - 1, NUL, zeros.
void SetSlotText(char* slot, std::size_t size, const char* text);
template <std::size_t N>
void SetSlotText(char (&slot)[N], const char* text) {
  SetSlotText(slot, N, text);
}

// The company form's values, in this order.
enum CompanyFormValue {
  kFormName,
  kFormAddress,
  kFormTaxNumber,
  kFormBooksBegin,
  kFormCurrency,
  kFormUseSecurity,
  kFormUserName,
  kFormPassword,
  kCompanyFormValueCount
};
// Copies the form into the record: the texts, the security flag (with a
// first user when switched on for a record that had none), user 0's name
// and password; the user count becomes `count` (plus that first user).
void FillCompanyRecord(CompanyRecord& record, const char* const values[kCompanyFormValueCount], int16_t count);

// "cole.dat" of a folder (a DOS path; empty for the current directory).
// Reading takes the first 884 bytes and refuses a shorter file; writing
// keeps what an older, longer file holds behind the record, through a
// temporary file and rename. The failures carry the system's error text.
Result<CompanyRecord> ReadCompanyFile(const std::string& path);
Result<> WriteCompanyFile(const std::string& path, const CompanyRecord& record);

}  // namespace common
