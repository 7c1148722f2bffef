#pragma once
// The chart and balances that every tree report's request begins with: the
// group tree, and each account's group and brought-forward balance at the
// start of the period. acctmain writes it from its chart tables; vobk reads
// it for the account count of GLBFILE, where the account names come from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

struct ChartGroup {
  std::string name;
  uint8_t parent = 0;
  uint8_t nature = 0;
};

struct ChartBlock {
  int16_t groupIndex = 1;  // the group to summarise (command 17); 1 otherwise
  uint8_t flag = 1;        // always 1, not used
  std::vector<ChartGroup> groups;
  std::vector<int16_t> accountGroup;
  std::vector<double> broughtForward;

  int GroupCount() const { return static_cast<int>(groups.size()); }
  int AccountCount() const { return static_cast<int>(accountGroup.size()); }
};

constexpr int kChartGroupCapacity = 128;
constexpr std::size_t kChartHeaderSize = 5;         // group index, flag, group count
constexpr std::size_t kChartGroupEntrySize = 44;    // parent, nature, 42-byte name
constexpr std::size_t kChartAccountEntrySize = 10;  // group, brought-forward
static_assert(2 + 1 + 2 == kChartHeaderSize);
static_assert(1 + 1 + 42 == kChartGroupEntrySize);
static_assert(2 + 8 == kChartAccountEntrySize);
constexpr std::size_t ChartBlockSize(int groups, int accounts) {
  return kChartHeaderSize + kChartGroupEntrySize * static_cast<std::size_t>(groups) +
         kChartAccountEntrySize * static_cast<std::size_t>(accounts);
}

// The message of every request that ends before its last field.
inline constexpr const char* kRequestIncompleteText = "Error: the request is incomplete";

// Writes the block; an account without a brought-forward balance sends 0.
void EncodeChartBlock(ByteWriter& out, const ChartBlock& block);
// Reads the block for `accountCount` accounts. Fails when the bytes end
// first, the group count is not 1..128, or a parent or an account's group
// is no group of the block; the first of these met in reading order is the
// message.
Result<ChartBlock> DecodeChartBlock(ByteReader& in, int accountCount);

// acctmain's block: the chart tables as they stand, with flag 1.
ChartBlock ChartBlockOfTables(int16_t groupIndex);

// The failure text of an index that names no group of the chart.
std::string NoGroupText(const char* what, int index);

}  // namespace common
