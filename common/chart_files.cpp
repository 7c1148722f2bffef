#include "common/chart_files.h"

#include <algorithm>

#include "common/byte_codec.h"
#include "common/exits.h"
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

// The bytes of a chart file; none for a missing one.
Result<ChartLoad> ReadChartFile(const char* name, std::vector<uint8_t>& bytes) {
  if (!dos::Exists(name)) return ChartLoad{.missing = true, .shortNotice = {}};
  if (!dos::ReadWholeFile(name, bytes)) return Fail(std::string("Can Not Read ") + name);
  return ChartLoad{};
}

// A chart file: its count checked against the capacity, then each whole
// record decoded and checked by `take`; nothing of a file with one bad record.
template <typename Record, typename Take>
Result<ChartRecords<Record>> DecodeChartFile(const std::vector<uint8_t>& bytes, const char* name, int capacity,
                                             std::size_t recordSize, Take take) {
  ChartRecords<Record> read;
  if (bytes.size() < kCountSize) {
    read.cutShort = !bytes.empty();
    return read;
  }
  ByteReader in(bytes);
  int16_t count = in.I16();
  if (count < 0 || count > capacity) return Fail(std::string(name) + " Is Damaged");
  std::size_t taken = WholeRecords(bytes, static_cast<std::size_t>(count), recordSize, read.cutShort);
  for (std::size_t i = 0; i < taken; ++i) {
    Record record;
    if (!take(in, taken, record)) return Fail(std::string(name) + " Is Damaged");
    read.records.push_back(record);
  }
  return read;
}

// The load of a decoded file: its records given to `add`, the notice of a
// file cut short composed.
template <typename Record, typename Add>
Result<ChartLoad> LoadChartFile(const char* name, Result<ChartRecords<Record>> (*decode)(const std::vector<uint8_t>&),
                                Add add) {
  std::vector<uint8_t> bytes;
  Result<ChartLoad> read = ReadChartFile(name, bytes);
  if (!read || read->missing) return read;
  Result<ChartRecords<Record>> decoded = decode(bytes);
  ORVANTA_TRY(decoded);
  add(decoded->records);
  ChartLoad load;
  if (decoded->cutShort) load.shortNotice = std::string(name) + " Is Cut Short";
  return load;
}

// The whole file, through a temporary file and rename; the stop's line for
// `code` when it cannot be written.
Result<> SaveChartFile(const char* name, const std::vector<uint8_t>& bytes, int16_t code) {
  if (!dos::WriteFileAtomically(name, bytes.data(), bytes.size()))
    return Fail(ErrorLine(code, "Writing " + dos::CurrentDirectory() + "\\" + name));
  return Done();
}

}  // namespace

Result<> TakenWhole(const Result<ChartLoad>& load) {
  ORVANTA_TRY(load);
  if (!load->shortNotice.empty()) return Fail(load->shortNotice);
  return Done();
}

Result<ChartRecords<GroupRecord>> DecodeGroupsFile(const std::vector<uint8_t>& bytes) {
  auto take = [](ByteReader& in, std::size_t taken, GroupRecord& record) {
    bool terminated = false;
    record = DecodeGroupRecord(in, &terminated);
    // A parent must be a group of this chart: a built-in one or one of the
    // file's (a group may be moved under one made after it).
    bool parentOk = record.parent >= 0 && record.parent < kReservedGroupCount + static_cast<int>(taken);
    bool natureOk = (record.nature & 0xFF) < kGroupNatureCount;
    return terminated && parentOk && natureOk;
  };
  return DecodeChartFile<GroupRecord>(bytes, fileNameTable[kGroupsFile], kUserGroupCapacity, kGroupRecordSize, take);
}

Result<ChartRecords<AccountRecord>> DecodeAccountsFile(const std::vector<uint8_t>& bytes) {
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
  return DecodeChartFile<AccountRecord>(bytes, fileNameTable[kAccountsFile], accountCapacity, kAccountRecordSize, take);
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

Result<ChartLoad> LoadGroups(GroupRecordBuffer& buffer) {
  GroupRecordBuffer::Create(buffer);
  return LoadChartFile<GroupRecord>(fileNameTable[kGroupsFile], DecodeGroupsFile,
                                    [&](const std::vector<GroupRecord>& records) {
                                      buffer.count = static_cast<int16_t>(records.size());
                                      for (std::size_t i = 0; i < records.size(); ++i) {
                                        buffer.record = records[i];
                                        // Groups already in the table stay as they are: a second load adds nothing.
                                        if (kReservedGroupCount + static_cast<int>(i) >= groupTable.count) {
                                          AddGroup(buffer.record.name, static_cast<uint8_t>(buffer.record.parent),
                                                   static_cast<uint8_t>(buffer.record.nature & 0xFF));
                                        }
                                      }
                                    });
}

Result<> SaveGroups(GroupRecordBuffer& buffer) {
  std::vector<GroupRecord> records;
  int count = std::clamp<int>(groupTable.count, kReservedGroupCount, kGroupCapacity);
  buffer.count = static_cast<int16_t>(count - kReservedGroupCount);
  for (int index = kReservedGroupCount; index < count; ++index) {
    FillGroupRecord(buffer.record, index);
    records.push_back(buffer.record);
  }
  return SaveChartFile(fileNameTable[kGroupsFile], EncodeGroupsFile(records), kGroupsFileWriteError);
}

Result<ChartLoad> LoadAccounts(AccountRecord& record, std::span<double> openings) {
  return LoadChartFile<AccountRecord>(fileNameTable[kAccountsFile], DecodeAccountsFile,
                                      [&](const std::vector<AccountRecord>& records) {
                                        for (std::size_t i = 0; i < records.size(); ++i) {
                                          record = records[i];
                                          if (static_cast<int>(i) < accountTable.count) {
                                            // The account is in the table already: only its stored opening is wanted.
                                            if (i < openings.size()) openings[i] = ParseOpeningText(record.opening);
                                          } else {
                                            AddAccount(record.name, record.group, record.opening, openings);
                                          }
                                        }
                                      });
}

Result<> SaveAccounts(AccountRecord& record, std::span<const double> balances) {
  std::vector<AccountRecord> records;
  int count = std::clamp<int>(accountTable.count, 0, accountCapacity);
  for (int index = 0; index < count; ++index) {
    FillAccountRecord(record, index, balances);
    records.push_back(record);
  }
  return SaveChartFile(fileNameTable[kAccountsFile], EncodeAccountsFile(records), kAccountsFileWriteError);
}

}  // namespace common
