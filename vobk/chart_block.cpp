#include "vobk/chart_block.h"

#include "common/group_record.h"
#include "vobk/posting_error.h"

using namespace common;

namespace vobk {

void CheckGroup(int index, int count, const char* what) {
  if (index < 0 || index >= count)
    RejectRequest(std::string("Error: ") + what + " " + std::to_string(index) + " is no group of the chart");
}

void CheckProfitAndLossAccount(const ChartBlock& block) {
  if (block.AccountCount() <= kProfitAndLossAccount) RejectRequest("Error: the chart has no P&L A/C");
}

ChartBlock ReadChartBlock(RequestReader& request, int accountCount) {
  ChartBlock block;
  block.groupIndex = request.ReadI16();
  block.flag = request.ReadByte();
  const int16_t count = request.ReadI16();
  if (count < 1 || count > kChartGroupCapacity)
    RejectRequest("Error: the chart holds " + std::to_string(count) + " groups");
  block.groups.resize(static_cast<std::size_t>(count));
  for (ChartGroup& group : block.groups) {
    group.parent = request.ReadByte();
    group.nature = request.ReadByte();
    char name[kChartNameSize];
    request.ReadTextSlot(name, sizeof name);
    group.name = name;
  }
  for (const ChartGroup& group : block.groups) CheckGroup(group.parent, count, "parent");
  block.accountGroup.resize(static_cast<std::size_t>(accountCount));
  block.broughtForward.resize(static_cast<std::size_t>(accountCount));
  for (int i = 0; i < accountCount; ++i) {
    block.accountGroup[static_cast<std::size_t>(i)] = request.ReadI16();
    block.broughtForward[static_cast<std::size_t>(i)] = request.ReadDouble();
    CheckGroup(block.accountGroup[static_cast<std::size_t>(i)], count, "the group of an account,");
  }
  return block;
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

}  // namespace vobk
