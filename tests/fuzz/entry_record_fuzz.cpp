// One record of "ensif.dat" (44 bytes) and one voucher line of the exchange
// file (48 bytes), decoded from the front of the input.
#include <cstring>

#include "entries/entry_line.h"
#include "entries/entry_record.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;
using namespace entries;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckRecord(const uint8_t* bytes) {
  EntryRecord record = DecodeEntryRecord(bytes);
  FUZZ_CHECK(std::memchr(record.text, '\0', kEntryTextSize) != nullptr);
  FUZZ_CHECK(record.Account() >= 0 && record.Account() <= kEntryAccountMask);
  FUZZ_CHECK(record.date.year < 0x8000 && record.date.day < 32 && record.date.month < 16);

  EntryRecordFields fields = DecodeEntryRecordFields(bytes);
  FUZZ_CHECK(fields.flags == record.flags);
  FUZZ_CHECK(fuzz::SameDate(fields.date, record.date));
  FUZZ_CHECK(SameBits(fields.amount, record.amount));

  // Everything but the bytes after the text's NUL is written back as read.
  uint8_t encoded[kEntryRecordSize];
  EncodeEntryRecord(record, encoded);
  FUZZ_CHECK(std::memcmp(encoded + kEntryTextSize, bytes + kEntryTextSize, kEntryRecordSize - kEntryTextSize) == 0);
  EntryRecord again = DecodeEntryRecord(encoded);
  FUZZ_CHECK(std::strcmp(again.text, record.text) == 0);
  FUZZ_CHECK(again.flags == record.flags && again.voucherNumber == record.voucherNumber);
  FUZZ_CHECK(fuzz::SameDate(again.date, record.date) && SameBits(again.amount, record.amount));
  uint8_t twice[kEntryRecordSize];
  EncodeEntryRecord(again, twice);
  FUZZ_CHECK(std::memcmp(twice, encoded, kEntryRecordSize) == 0);
}

void CheckLine(const uint8_t* bytes) {
  bool more = false;
  EntryLine line = DecodeEntryLine(bytes, more);
  FUZZ_CHECK(line.next == nullptr);
  FUZZ_CHECK(std::memchr(line.text, '\0', kEntryLineTextSize) != nullptr);
  FUZZ_CHECK(line.Account() >= 0 && line.Account() <= kLineAccountMask);

  uint8_t encoded[kEntryLineSize];
  EncodeEntryLine(line, more, encoded);
  // Text, date, flags, amount and number come back as sent; the next field
  // says only whether more follow.
  FUZZ_CHECK(std::memcmp(encoded + kEntryLineTextSize, bytes + kEntryLineTextSize,
                         kEntryLineSize - kEntryLineTextSize - 4) == 0);
  bool moreAgain = !more;
  EntryLine again = DecodeEntryLine(encoded, moreAgain);
  FUZZ_CHECK(moreAgain == more);
  FUZZ_CHECK(std::strcmp(again.text, line.text) == 0);
  FUZZ_CHECK(again.flags == line.flags && again.voucherNumber == line.voucherNumber);
  FUZZ_CHECK(fuzz::SameDate(again.date, line.date) && SameBits(again.amount, line.amount));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size >= kEntryRecordSize) CheckRecord(data);
  if (size >= kEntryLineSize) CheckLine(data);
  return 0;
}
