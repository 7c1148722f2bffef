// GLBFILE: the header every child reads at its start.
#include <cstring>

#include "common/glbfile.h"
#include "common/working_dates.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  std::vector<uint8_t> bytes(data, data + size);
  GlbFile glb;
  std::string error;
  bool decoded = DecodeGlbFile(bytes, glb, error);

  // The children's reading of the file gives what decoding the bytes gives.
  fuzz::WriteFile("glbdat", bytes);
  GlbFile fromFile;
  std::string fileError;
  FUZZ_CHECK(ReadGlbFile(fromFile, fileError) == decoded);
  if (!decoded) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(static_cast<int>(glb.accountNames.size()) <= kGlbMaxAccounts);
  FUZZ_CHECK(glb.BooksBeginText().size() < sizeof glb.booksBegin + 1);
  FUZZ_CHECK(glb.CompanyNameText().size() <= sizeof glb.companyName);
  TakeWorkingDates(glb);
  TakeBooksStartDate(glb);

  // A name of 42 characters goes out cut to 41 with its NUL; apart from that
  // what was read is written back, and a second round changes nothing.
  std::vector<uint8_t> encoded = EncodeGlbFile(glb);
  FUZZ_CHECK(encoded.size() == static_cast<std::size_t>(GlbFileSize(static_cast<int>(glb.accountNames.size()))));
  GlbFile again;
  FUZZ_CHECK(DecodeGlbFile(encoded, again, error));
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
