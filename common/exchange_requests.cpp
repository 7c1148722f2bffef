/*
 * Builds requests in memory and sends each with one write to the exchange stream, then reads
 * replies back field by field. Only WriteChartBlock empties the file itself; the other writers and
 * both readers work at the stream's current position, so the caller must have opened and placed
 * it. A reply is checked as it is read, and a false result means its contents are not to be used
 * as complete.
 */
#include "common/exchange_requests.h"

#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/exchange_file.h"

namespace common {

// Sends 5 bytes (2 + 1 + 2) and no group entries.
bool WriteChartHeader(int16_t groupIndex, uint8_t flag, int16_t groupCount) {
  ByteWriter out;
  out.I16(groupIndex);
  out.U8(flag);
  out.I16(groupCount);
  return WriteExchangeBytes(out.Data());
}

ChartBlock ChartBlockOfTables(int16_t groupIndex) {
  ChartBlock block;
  block.groupIndex = groupIndex;
  block.flag = 1;
  // The count is bounded by the capacity as well, so a count beyond the arrays cannot index past
  // them.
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

bool WriteChartBlock(int16_t groupIndex, uint8_t flag) {
  ChartBlock block = ChartBlockOfTables(groupIndex);
  // Replaces the flag 1 that ChartBlockOfTables sets.
  block.flag = flag;
  ByteWriter out;
  EncodeChartBlock(out, block);
  // If the file cannot be reopened, nothing is written.
  return ResetExchangeFile() && WriteExchangeBytes(out.Data());
}

bool WriteThreeShorts(int16_t a, int16_t b, int16_t c) {
  ByteWriter out;
  out.I16(a);
  out.I16(b);
  out.I16(c);
  return WriteExchangeBytes(out.Data());
}

namespace {

// One 16-bit field of a reply; `whole` is cleared when the reply ends inside
// it (the end of the file alone is no error, a field cut in half is).
int16_t ReadReplyI16(bool& whole) {
  uint8_t bytes[2];
  if (!ReadExchangeBytes(bytes, sizeof bytes)) whole = false;
  return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

bool ReadIndexLists(int16_t& firstCount, std::vector<int16_t>& firstList, int16_t& secondCount,
                    std::vector<int16_t>& secondList, int capacity) {
  firstList.clear();
  secondList.clear();
  bool whole = true;
  firstCount = ReadReplyI16(whole);
  secondCount = ReadReplyI16(whole);
  // Both counts are checked before either loop uses them; on refusal they are set to 0 to agree
  // with the empty lists.
  if (!whole || firstCount < 0 || secondCount < 0 || firstCount > capacity || secondCount > capacity) {
    firstCount = secondCount = 0;
    return false;
  }
  // A cut entry is stored as zero-filled and clears whole for good, so the lists still have their
  // full lengths but the result is false.
  for (int i = 0; i < firstCount; ++i) firstList.push_back(ReadReplyI16(whole));
  for (int i = 0; i < secondCount; ++i) secondList.push_back(ReadReplyI16(whole));
  return whole;
}

bool ReadTextLines(int16_t count, std::vector<std::string>& lines, int16_t slotSize) {
  lines.clear();
  // A slot size of 0 would turn slotSize - 1 into a huge unsigned length below.
  if (count < 0 || slotSize <= 0) return false;
  std::vector<uint8_t> slot(static_cast<std::size_t>(slotSize));
  for (int i = 0; i < count; ++i) {
    // The whole slot is consumed even when its text is short, which keeps the next line aligned.
    if (!ReadExchangeBytes(slot.data(), slot.size())) return false;
    ByteReader in(slot);
    lines.push_back(in.TextSlot(static_cast<std::size_t>(slotSize - 1)));
  }
  return true;
}

}  // namespace common
