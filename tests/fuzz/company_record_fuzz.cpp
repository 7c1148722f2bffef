// "cole.dat", the company record (also inside the save request, a backup
// and the print request).
#include <cstring>

#include "common/byte_codec.h"
#include "common/company_record.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  ByteReader in(data, size);
  CompanyRecord record = DecodeCompanyRecord(in);
  FUZZ_CHECK(in.Ok() == (size >= kCompanyRecordSize));
  int users = record.ValidUserCount();
  FUZZ_CHECK(users >= 0 && users <= kMaxUsers);
  for (int i = 0; i < users; ++i) {
    FUZZ_CHECK(SlotText(record.userNames[i]).size() <= kUserNameSize);
    FUZZ_CHECK(SlotText(record.passwords[i]).size() <= kPasswordSlotSize);
  }
  FUZZ_CHECK(SlotText(record.name).size() <= kCompanyNameSize);

  // Read as stored: the record's bytes come back unchanged.
  std::vector<uint8_t> encoded = EncodeCompanyRecord(record);
  FUZZ_CHECK(encoded.size() == kCompanyRecordSize);
  if (in.Ok()) FUZZ_CHECK(std::memcmp(encoded.data(), data, kCompanyRecordSize) == 0);

  // The file: read refuses a short one; a read record written back over
  // the file leaves it as it was, whatever lay behind the record.
  fuzz::WriteFile("cole.dat", data, size);
  const Result<CompanyRecord> read = ReadCompanyFile("");
  FUZZ_CHECK(read.Ok() == (size >= kCompanyRecordSize));
  if (!read) return 0;
  FUZZ_CHECK(EncodeCompanyRecord(*read) == encoded);
  FUZZ_CHECK(WriteCompanyFile("", *read));
  FUZZ_CHECK(fuzz::ReadFile("cole.dat") == std::vector<uint8_t>(data, data + size));
  return 0;
}
