// "main.ppk", the company list, and the same 5940 bytes inside fima's reply.
#include "common/byte_codec.h"
#include "common/company_list.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  std::vector<uint8_t> bytes(data, data + size);
  const Result<CompanyList> decoded = DecodeCompanyList(bytes);
  FUZZ_CHECK(decoded || !decoded.Message().empty());

  fuzz::WriteFile(kCompanyListFileName, bytes);
  FUZZ_CHECK(ReadCompanyListFile(kCompanyListFileName).Ok() == decoded.Ok());

  // A reply carries the list among other fields: read as it comes.
  ByteReader in(bytes);
  CompanyList fromReply;
  bool replied = DecodeCompanyList(in, fromReply);
  if (size >= kCompanyListSize) FUZZ_CHECK(in.Position() == kCompanyListSize);
  if (!decoded && !replied) return 0;
  const CompanyList& read = decoded ? *decoded : fromReply;
  FUZZ_CHECK(read.count >= 0 && read.count <= kCompanyCapacity);
  for (const auto& text : read.booksBegin) FUZZ_CHECK(text[kListBooksBeginSize - 1] == '\0');
  for (const auto& name : read.names) FUZZ_CHECK(name[kListNameSize - 1] == '\0');
  for (int i = 0; i < read.count; ++i) FUZZ_CHECK(read.IndexOf(read.numbers[i]) <= i);

  // Slots are kept as read: one round trip is exact.
  std::vector<uint8_t> encoded = EncodeCompanyList(read);
  FUZZ_CHECK(encoded.size() == kCompanyListSize);
  const Result<CompanyList> again = DecodeCompanyList(encoded);
  FUZZ_CHECK(again);
  FUZZ_CHECK(EncodeCompanyList(*again) == encoded);

  // What the list file took can be renamed, added to and written back.
  CompanyList changed = read;
  changed.Update(0, "Renamed", "01-04-2003");
  changed.Add(1, "Added", "01-04-2003");
  FUZZ_CHECK(changed.count <= kCompanyCapacity);
  FUZZ_CHECK(WriteCompanyListFile(kCompanyListFileName, changed));
  const Result<CompanyList> written = ReadCompanyListFile(kCompanyListFileName);
  FUZZ_CHECK(written);
  FUZZ_CHECK(EncodeCompanyList(*written) == EncodeCompanyList(changed));
  return 0;
}
