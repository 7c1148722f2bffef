#pragma once
// What both chart files promise on decoding: no more records than the file
// may hold, none from a damaged file, and records taken from a whole or
// short file make a whole file that reads back as they are.
#include <cstdint>
#include <vector>

#include "common/chart_files.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

template <typename Record>
common::ChartFileResult DecodeChartFileChecked(const std::vector<uint8_t>& bytes, std::size_t capacity,
                                       common::ChartFileResult (*decode)(const std::vector<uint8_t>&, std::vector<Record>&),
                                       std::vector<uint8_t> (*encode)(const std::vector<Record>&),
                                       std::vector<Record>& records) {
  common::ChartFileResult result = decode(bytes, records);
  FUZZ_CHECK(records.size() <= capacity);
  if (result == common::ChartFileResult::Damaged) FUZZ_CHECK(records.empty());
  if (result == common::ChartFileResult::Loaded || result == common::ChartFileResult::Short) {
    std::vector<uint8_t> encoded = encode(records);
    std::vector<Record> again;
    FUZZ_CHECK(decode(encoded, again) == common::ChartFileResult::Loaded);
    FUZZ_CHECK(encode(again) == encoded);
  }
  return result;
}

}  // namespace fuzz
