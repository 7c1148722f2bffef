// acctmain's shared reply readers on the exchange stream: the two index
// lists of a report reply and the text lines that follow.
#include "common/exchange_file.h"
#include "common/exchange_requests.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  // The first byte picks what the caller asks for: the lists' capacity and
  // the text slot size (80 or 62, or any other for the edge).
  if (size < 2) return 0;
  const int capacity = data[0] & 0x80 ? 4000 : (data[0] & 0x7F);
  const int16_t slotSize = data[1] & 0x80 ? (data[1] & 1 ? 80 : 62) : static_cast<int16_t>(data[1] & 0x7F);
  fuzz::OpenExchange(data + 2, size - 2);

  int16_t firstCount = 0, secondCount = 0;
  std::vector<int16_t> first, second;
  bool listed = ReadIndexLists(firstCount, first, secondCount, second, capacity);
  FUZZ_CHECK(firstCount >= 0 && firstCount <= capacity && secondCount >= 0 && secondCount <= capacity);
  FUZZ_CHECK(first.size() == static_cast<std::size_t>(firstCount));
  FUZZ_CHECK(second.size() == static_cast<std::size_t>(secondCount));
  if (listed) FUZZ_CHECK(4 + 2 * static_cast<std::size_t>(firstCount + secondCount) <= size - 2);

  // The lines are read from wherever the lists ended, as a reply handler does.
  std::vector<std::string> lines;
  int16_t count = static_cast<int16_t>(firstCount + secondCount);
  bool whole = ReadTextLines(count, lines, slotSize);
  FUZZ_CHECK(lines.size() <= static_cast<std::size_t>(count));
  if (whole) FUZZ_CHECK(lines.size() == static_cast<std::size_t>(count));
  for (const std::string& line : lines) FUZZ_CHECK(static_cast<int>(line.size()) < slotSize);
  exchangeStream.Close();
  return 0;
}
