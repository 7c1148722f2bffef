// "ab01.dat", the narration counters' file, against a narration of the
// request. The input: a 200-byte narration slot, then the file.
#include <cstring>

#include "tests/fuzz/fuzz_support.h"
#include "vobk/narration_counters.h"

using namespace common;
using namespace vobk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  char narration[kNarrationSize] = {};
  std::memcpy(narration, data, size < kNarrationSize - 1 ? size : kNarrationSize - 1);
  const std::size_t skip = size < kNarrationSize ? size : kNarrationSize;
  std::vector<uint8_t> file(data + skip, data + size);

  for (const NarrationCounter& counter : FindNarrationCounters(narration)) {
    FUZZ_CHECK(counter.position < std::strlen(narration));
    FUZZ_CHECK(counter.length > 0 && counter.position + counter.length <= std::strlen(narration));
  }

  NarrationCounterFile stored = DecodeNarrationCounterFile(file);
  FUZZ_CHECK(stored.storedTemplate.size() <= kNarrationSize);
  if (stored.hasTemplate) {
    // What was read is written back in the same form, a template without
    // its NUL cut to 199 characters.
    std::vector<uint8_t> encoded = EncodeNarrationCounterFile(stored.storedTemplate, stored.storedValues);
    NarrationCounterFile again = DecodeNarrationCounterFile(encoded);
    FUZZ_CHECK(again.hasTemplate);
    FUZZ_CHECK(again.storedTemplate == stored.storedTemplate.substr(0, kNarrationSize - 1));
    FUZZ_CHECK(again.storedValues == stored.storedValues);
    FUZZ_CHECK(EncodeNarrationCounterFile(again.storedTemplate, again.storedValues) == encoded);
  }

  NarrationExpansion expansion = ExpandNarration(narration, &stored);
  FUZZ_CHECK(expansion.expanded.size() < kNarrationSize);
  ExpandNarration(narration, nullptr);

  // The program's own path: the file of the current folder.
  fuzz::WriteFile(kNarrationCounterFileName, file);
  PreparedNarration prepared;
  std::string error;
  if (PrepareNarrationCounters(narration, prepared, error)) {
    FUZZ_CHECK(prepared.existed && prepared.oldBytes == file);
    FUZZ_CHECK(prepared.expansion.expanded == expansion.expanded);
    NarrationCounterFile next = DecodeNarrationCounterFile(prepared.fileBytes);
    FUZZ_CHECK(next.storedValues == prepared.expansion.values);
  }
  return 0;
}
