#pragma once
// What both chart files promise on decoding: no more records than the file
// may hold, none from a damaged file (a failure with its text), and records
// taken from a whole or short file make a whole file that reads back as
// they are.
#include <cstdint>
#include <vector>

#include "common/chart_files.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

template <typename Record>
common::Result<common::ChartRecords<Record>> DecodeChartFileChecked(
    const std::vector<uint8_t>& bytes, std::size_t capacity,
    common::Result<common::ChartRecords<Record>> (*decode)(const std::vector<uint8_t>&),
    std::vector<uint8_t> (*encode)(const std::vector<Record>&)) {
  common::Result<common::ChartRecords<Record>> result = decode(bytes);
  if (!result) {
    FUZZ_CHECK(!result.Message().empty());
    return result;
  }
  FUZZ_CHECK(result->records.size() <= capacity);
  std::vector<uint8_t> encoded = encode(result->records);
  common::Result<common::ChartRecords<Record>> again = decode(encoded);
  FUZZ_CHECK(again && !again->cutShort);
  FUZZ_CHECK(encode(again->records) == encoded);
  return result;
}

// A load that took the whole file, as a saved one must be.
inline bool LoadedWhole(const common::Result<common::ChartLoad>& load) {
  return common::TakenWhole(load) && !load->missing;
}

// Two loads that came to the same.
inline bool SameLoad(const common::Result<common::ChartLoad>& a, const common::Result<common::ChartLoad>& b) {
  if (!a || !b) return a.Ok() == b.Ok() && a.Message() == b.Message();
  return a->missing == b->missing && a->shortNotice == b->shortNotice;
}

}  // namespace fuzz
