// GLBFILE: the header every child reads at its start.
#include <cstring>

#include "common/glbfile.h"
#include "common/working_dates.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  std::vector<uint8_t> bytes(data, data + size);
  const Result<GlbFile> decoded = DecodeGlbFile(bytes);

  // The children's reading of the file gives what decoding the bytes gives.
  fuzz::WriteFile("glbdat", bytes);
  const Result<GlbFile> fromFile = ReadGlbFile();
  FUZZ_CHECK(fromFile.Ok() == decoded.Ok() && fromFile.Message() == decoded.Message());
  if (!decoded) {
    FUZZ_CHECK(!decoded.Message().empty());
    return 0;
  }
  const GlbFile& glb = *decoded;
  FUZZ_CHECK(static_cast<int>(glb.accountNames.size()) <= kGlbMaxAccounts);
  FUZZ_CHECK(glb.BooksBeginText().size() < sizeof glb.booksBegin + 1);
  FUZZ_CHECK(glb.CompanyNameText().size() <= sizeof glb.companyName);
  TakeWorkingDates(glb);
  TakeBooksStartDate(glb);

  // A name of 42 characters goes out cut to 41 with its NUL; apart from that
  // what was read is written back, and a second round changes nothing.
  std::vector<uint8_t> encoded = EncodeGlbFile(glb);
  FUZZ_CHECK(encoded.size() == static_cast<std::size_t>(GlbFileSize(static_cast<int>(glb.accountNames.size()))));
  const Result<GlbFile> decodedAgain = DecodeGlbFile(encoded);
  FUZZ_CHECK(decodedAgain);
  const GlbFile& again = *decodedAgain;
  FUZZ_CHECK(fuzz::SameDate(again.periodStart, glb.periodStart));
  FUZZ_CHECK(fuzz::SameDate(again.periodEnd, glb.periodEnd));
  FUZZ_CHECK(fuzz::SameDate(again.currentDate, glb.currentDate));
  FUZZ_CHECK(again.commandCode == glb.commandCode);
  FUZZ_CHECK(again.accountNames.size() == glb.accountNames.size());
  for (std::size_t i = 0; i < glb.accountNames.size(); ++i)
    FUZZ_CHECK(again.accountNames[i] == glb.accountNames[i].substr(0, kAccountNameSize - 1));
  FUZZ_CHECK(std::memcmp(again.booksBegin, glb.booksBegin, sizeof glb.booksBegin) == 0);
  FUZZ_CHECK(std::memcmp(again.companyName, glb.companyName, sizeof glb.companyName) == 0);
  FUZZ_CHECK(EncodeGlbFile(again) == encoded);
  return 0;
}
