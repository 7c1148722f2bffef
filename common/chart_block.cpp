/*
 * Carries the group tree and the per-account balances between the global chart tables and a flat
 * byte layout. ChartBlockOfTables copies the tables into a ChartBlock, EncodeChartBlock writes
 * header, groups and accounts in that order, and DecodeChartBlock reads them back in the same
 * order. The account count is not among the bytes, so the decoder's caller has to supply the
 * number the writer used.
 */
#include "common/chart_block.h"

#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/group_record.h"

namespace common {

std::string NoGroupText(const char* what, int index) {
  return std::string("Error: ") + what + " " + std::to_string(index) + " is no group of the chart";
}

void EncodeChartBlock(ByteWriter& out, const ChartBlock& block) {
  out.I16(block.groupIndex);
  out.U8(block.flag);
  out.I16(static_cast<int16_t>(block.groups.size()));
  for (const ChartGroup& group : block.groups) {
    out.U8(group.parent);
    out.U8(group.nature);
    out.TextSlot(group.name.c_str(), kChartNameSize);
  }
  for (std::size_t i = 0; i < block.accountGroup.size(); ++i) {
    out.I16(block.accountGroup[i]);
    out.F64(i < block.broughtForward.size() ? block.broughtForward[i] : 0.0);
  }
}

Result<ChartBlock> DecodeChartBlock(ByteReader& in, int accountCount) {
  ChartBlock block;
  block.groupIndex = in.I16();
  block.flag = in.U8();
  const int16_t count = in.I16();
  if (!in.Ok()) return Fail(kRequestIncompleteText);
  if (count < 1 || count > kChartGroupCapacity)
    return Fail("Error: the chart holds " + std::to_string(count) + " groups");
  // Three groups need 132 bytes here. Testing the total first means the group loop needs no check
  // of its own.
  if (in.Remaining() < kChartGroupEntrySize * static_cast<std::size_t>(count)) return Fail(kRequestIncompleteText);
  block.groups.resize(static_cast<std::size_t>(count));
  for (ChartGroup& group : block.groups) {
    group.parent = in.U8();
    group.nature = in.U8();
    char name[kChartNameSize];
    in.TextSlot(name, sizeof name);
    group.name = name;
  }
  // Waits until all groups are read because a parent may stand after its child; with 28 groups,
  // parent 28 is refused.
  for (const ChartGroup& group : block.groups)
    if (group.parent >= count) return Fail(NoGroupText("parent", group.parent));
  const std::size_t accounts = accountCount > 0 ? static_cast<std::size_t>(accountCount) : 0;
  block.accountGroup.reserve(accounts);
  block.broughtForward.reserve(accounts);
  for (std::size_t i = 0; i < accounts; ++i) {
    const int16_t group = in.I16();
    const double broughtForward = in.F64();
    // Must come before the group test: a read past the end yields 0, which would pass as a valid
    // group.
    if (!in.Ok()) return Fail(kRequestIncompleteText);
    if (group < 0 || group >= count) return Fail(NoGroupText("the group of an account,", group));
    block.accountGroup.push_back(group);
    block.broughtForward.push_back(broughtForward);
  }
  return block;
}

ChartBlock ChartBlockOfTables(int16_t groupIndex) {
  ChartBlock block;
  block.groupIndex = groupIndex;
  block.flag = 1;
  for (int i = 0; i < groupTable.count && i < kGroupCapacity; ++i) {
    const std::size_t g = static_cast<std::size_t>(i);
    block.groups.push_back(ChartGroup{groupTable.names[g], groupTable.parent[g], groupTable.nature[g]});
  }
  for (int i = 0; i < accountTable.count && i < accountCapacity; ++i) {
    block.accountGroup.push_back(accountTable.group[static_cast<std::size_t>(i)]);
    block.broughtForward.push_back(accountTable.broughtForward[static_cast<std::size_t>(i)]);
  }
  return block;
}

}  // namespace common
