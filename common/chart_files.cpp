#include "common/chart_files.h"

#include <algorithm>

#include "common/byte_codec.h"
#include "common/file_names.h"
#include "platform/dos.h"

namespace common {

namespace {

constexpr std::size_t kCountSize = 2;

// The records a file holds whole, and whether that is fewer than its count.
std::size_t WholeRecords(const std::vector<uint8_t>& bytes, std::size_t count, std::size_t recordSize, bool& isShort) {
  std::size_t room = bytes.size() >= kCountSize ? (bytes.size() - kCountSize) / recordSize : 0;
  isShort = room < count;
  return std::min(room, count);
}

ChartFileResult ReadChartFile(const char* name, std::vector<uint8_t>& bytes) {
  if (!dos::Exists(name)) return ChartFileResult::Missing;
  if (!dos::ReadWholeFile(name, bytes)) return ChartFileResult::Unreadable;
  return ChartFileResult::Loaded;
}

}  // namespace

std::string ChartFileResultText(ChartFileResult result, const char* fileName) {
  std::string name = fileName ? fileName : "";
  switch (result) {
    case ChartFileResult::Loaded:
    case ChartFileResult::Missing:
      return {};
    case ChartFileResult::Unreadable:
      return "Can Not Read " + name;
    case ChartFileResult::Short:
      return name + " Is Cut Short";
    case ChartFileResult::Damaged:
      return name + " Is Damaged";
  }
  return {};
}

namespace {

// A chart file: its count checked against the capacity, then each whole
// record decoded and checked by `take`; nothing of a file with one bad record.
template <typename Record, typename Take>
ChartFileResult DecodeChartFile(const std::vector<uint8_t>& bytes, int capacity, std::size_t recordSize, Take take,
                                std::vector<Record>& records) {
  records.clear();
  if (bytes.size() < kCountSize) return bytes.empty() ? ChartFileResult::Loaded : ChartFileResult::Short;
  ByteReader in(bytes);
  int16_t count = in.I16();
  if (count < 0 || count > capacity) return ChartFileResult::Damaged;
  bool isShort = false;
  std::size_t taken = WholeRecords(bytes, static_cast<std::size_t>(count), recordSize, isShort);
  std::vector<Record> read;
  for (std::size_t i = 0; i < taken; ++i) {
    Record record;
    if (!take(in, taken, record)) return ChartFileResult::Damaged;
    read.push_back(record);
  }
  records = std::move(read);
  return isShort ? ChartFileResult::Short : ChartFileResult::Loaded;
}

}  // namespace

ChartFileResult DecodeGroupsFile(const std::vector<uint8_t>& bytes, std::vector<GroupRecord>& records) {
  auto take = [](ByteReader& in, std::size_t taken, GroupRecord& record) {
    bool terminated = false;
    record = DecodeGroupRecord(in, &terminated);
    // A parent must be a group of this chart: a built-in one or one of the
    // file's (a group may be moved under one made after it).
    bool parentOk = record.parent >= 0 && record.parent < kReservedGroupCount + static_cast<int>(taken);
    bool natureOk = (record.nature & 0xFF) < kGroupNatureCount;
    return terminated && parentOk && natureOk;
  };
  return DecodeChartFile(bytes, kUserGroupCapacity, kGroupRecordSize, take, records);
}

ChartFileResult DecodeAccountsFile(const std::vector<uint8_t>& bytes, std::vector<AccountRecord>& records) {
  auto take = [](ByteReader& in, std::size_t, AccountRecord& record) {
    bool terminated = false;
    record = DecodeAccountRecord(in, &terminated);
    // Accounts are read before the user groups, so a group is checked
    // against the table's capacity, not its present count.
    bool groupOk = record.group >= 0 && record.group < kGroupCapacity;
    bool finite = true;
    ParseOpeningText(record.opening, &finite);
    return terminated && groupOk && finite;
  };
  return DecodeChartFile(bytes, accountCapacity, kAccountRecordSize, take, records);
}

std::vector<uint8_t> EncodeGroupsFile(const std::vector<GroupRecord>& records) {
  ByteWriter out;
  out.I16(static_cast<int16_t>(records.size()));
  for (const GroupRecord& record : records) EncodeGroupRecord(out, record);
  return std::move(out.Data());
}

std::vector<uint8_t> EncodeAccountsFile(const std::vector<AccountRecord>& records) {
  ByteWriter out;
  out.I16(static_cast<int16_t>(records.size()));
  for (const AccountRecord& record : records) EncodeAccountRecord(out, record);
  return std::move(out.Data());
}

ChartFileResult LoadGroups(GroupRecordBuffer& buffer) {
  GroupRecordBuffer::Create(buffer);
  std::vector<uint8_t> bytes;
  ChartFileResult result = ReadChartFile(fileNameTable[kGroupsFile], bytes);
  if (result != ChartFileResult::Loaded) return result;
  std::vector<GroupRecord> records;
  result = DecodeGroupsFile(bytes, records);
  buffer.count = static_cast<int16_t>(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    buffer.record = records[i];
    // Groups already in the table stay as they are: a second load adds nothing.
    if (kReservedGroupCount + static_cast<int>(i) >= groupTable.count) {
      AddGroup(buffer.record.name, static_cast<uint8_t>(buffer.record.parent),
               static_cast<uint8_t>(buffer.record.nature & 0xFF));
    }
  }
  return result;
}

bool SaveGroups(GroupRecordBuffer& buffer) {
  std::vector<GroupRecord> records;
  int count = std::clamp<int>(groupTable.count, kReservedGroupCount, kGroupCapacity);
  buffer.count = static_cast<int16_t>(count - kReservedGroupCount);
  for (int index = kReservedGroupCount; index < count; ++index) {
    FillGroupRecord(buffer.record, index);
    records.push_back(buffer.record);
  }
  std::vector<uint8_t> bytes = EncodeGroupsFile(records);
  return dos::WriteFileAtomically(fileNameTable[kGroupsFile], bytes.data(), bytes.size());
}

ChartFileResult LoadAccounts(AccountRecord& record, std::span<double> openings) {
  std::vector<uint8_t> bytes;
  ChartFileResult result = ReadChartFile(fileNameTable[kAccountsFile], bytes);
  if (result != ChartFileResult::Loaded) return result;
  std::vector<AccountRecord> records;
  result = DecodeAccountsFile(bytes, records);
  for (std::size_t i = 0; i < records.size(); ++i) {
    record = records[i];
    if (static_cast<int>(i) < accountTable.count) {
      // The account is in the table already: only its stored opening is wanted.
      if (i < openings.size()) openings[i] = ParseOpeningText(record.opening);
    } else {
      AddAccount(record.name, record.group, record.opening, openings);
    }
  }
  return result;
}

bool SaveAccounts(AccountRecord& record, std::span<const double> balances) {
  std::vector<AccountRecord> records;
  int count = std::clamp<int>(accountTable.count, 0, accountCapacity);
  for (int index = 0; index < count; ++index) {
    FillAccountRecord(record, index, balances);
    records.push_back(record);
  }
  std::vector<uint8_t> bytes = EncodeAccountsFile(records);
  return dos::WriteFileAtomically(fileNameTable[kAccountsFile], bytes.data(), bytes.size());
}

}  // namespace common
