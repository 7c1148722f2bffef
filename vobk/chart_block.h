#pragma once
// The chart and balances that every tree report's request begins with: the
// group tree, and each account's group and brought-forward balance at the
// start of the period. The account names come from GLBFILE.
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "vobk/exchange_request.h"

namespace vobk {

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
constexpr int kProfitAndLossAccount = 1;  // "P&L A/C", in "Primary"
constexpr std::size_t kChartGroupEntrySize = 44;    // parent, nature, 42-byte name
constexpr std::size_t kChartAccountEntrySize = 10;  // group, brought-forward
static_assert(1 + 1 + 42 == kChartGroupEntrySize);
static_assert(2 + 8 == kChartAccountEntrySize);
constexpr std::size_t ChartBlockSize(int groups, int accounts) {
  return 5 + kChartGroupEntrySize * static_cast<std::size_t>(groups) +
         kChartAccountEntrySize * static_cast<std::size_t>(accounts);
}

// Reads the block from the request's start for `accountCount` accounts (the
// count of GLBFILE). The request is refused (status 1, nothing written) when
// it ends early, the group count is not 1..128, or a parent or an
// account's group is no group of the block.
ChartBlock ReadChartBlock(RequestReader& request, int accountCount);

// Refuses the request unless 0 <= index < count.
void CheckGroup(int index, int count, const char* what);
// Refuses the request when the block has no P&L A/C.
void CheckProfitAndLossAccount(const ChartBlock& block);

void EncodeChartBlock(common::ByteWriter& out, const ChartBlock& block);

}  // namespace vobk
