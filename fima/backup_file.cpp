#include "fima/backup_file.h"

#include <algorithm>

#include "common/byte_codec.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "common/company_record.h"
#include "entries/entry_record.h"

using namespace common;
using namespace entries;

namespace fima {

namespace {

// One chart section at `at`: its count, checked, and its whole records.
bool TakeSection(const std::vector<uint8_t>& bytes, std::size_t& at, std::size_t recordSize, int capacity,
                 std::vector<uint8_t>& section) {
  if (bytes.size() < at + 2) return false;
  ByteReader in(bytes.data() + at, 2);
  int16_t count = in.I16();
  if (count < 0 || count > capacity) return false;
  std::size_t size = 2 + recordSize * static_cast<std::size_t>(count);
  if (bytes.size() < at + size) return false;
  section.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
  at += size;
  return true;
}

// The record as the company screens would take it: at most 20 users.
bool RecordInBounds(const std::vector<uint8_t>& record) {
  ByteReader in(record);
  const CompanyRecord decoded = DecodeCompanyRecord(in);
  return in.Ok() && decoded.userCount >= 0 && decoded.userCount <= kMaxUsers;
}

// The entries as the backup writer leaves them: live records only, every
// voucher ended, every line on an account of the backup's chart (a company
// without "acf.dat" still has its two built-in accounts).
bool EntriesInBounds(const std::vector<uint8_t>& entries, std::size_t accountCount) {
  const std::size_t accounts = std::max<std::size_t>(accountCount, kBuiltInAccountCount);
  uint16_t last = 0;
  for (std::size_t at = 0; at < entries.size(); at += kEntryRecordSize) {
    EntryRecord record = DecodeEntryRecord(entries.data() + at);
    if (record.IsDeleted() || static_cast<std::size_t>(record.Account()) >= accounts) return false;
    last = record.flags;
  }
  return !(last & kEntryMoreRecords);
}

}  // namespace

std::vector<uint8_t> EncodeCompanyBackup(const CompanyBackup& backup) {
  ByteWriter out;
  out.U16(backup.header.magic);
  out.I16(backup.header.companyNumber);
  out.I16(backup.header.year);
  out.U8(backup.header.day);
  out.U8(backup.header.month);
  out.Bytes(backup.record.data(), backup.record.size());
  out.Bytes(backup.accounts.data(), backup.accounts.size());
  out.Bytes(backup.groups.data(), backup.groups.size());
  out.Bytes(backup.entries.data(), backup.entries.size());
  return std::move(out.Data());
}

BackupCheck DecodeBackupHeader(const std::vector<uint8_t>& bytes, BackupHeader& header) {
  ByteReader in(bytes);
  header.magic = in.U16();
  if (!in.Ok() || header.magic != kBackupMagic) return BackupCheck::WrongMagic;
  header.companyNumber = in.I16();
  header.year = in.I16();
  header.day = in.U8();
  header.month = in.U8();
  return in.Ok() ? BackupCheck::Whole : BackupCheck::Damaged;
}

BackupCheck DecodeCompanyBackup(const std::vector<uint8_t>& bytes, CompanyBackup& backup) {
  BackupCheck check = DecodeBackupHeader(bytes, backup.header);
  if (check != BackupCheck::Whole) return check;
  if (backup.header.companyNumber < 1 || bytes.size() < kSmallestBackupSize) return BackupCheck::Damaged;
  std::size_t at = kBackupRecordOffset;
  backup.record.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + kCompanyRecordSize));
  at += kCompanyRecordSize;
  if (!RecordInBounds(backup.record)) return BackupCheck::Damaged;
  if (!TakeSection(bytes, at, kAccountRecordSize, accountCapacity, backup.accounts) ||
      !TakeSection(bytes, at, kGroupRecordSize, kUserGroupCapacity, backup.groups)) {
    return BackupCheck::Damaged;
  }
  // The sections must load as chart files would: no record out of bounds.
  auto accounts = DecodeAccountsFile(backup.accounts);
  auto groups = DecodeGroupsFile(backup.groups);
  if (!accounts || accounts->cutShort || !groups || groups->cutShort) {
    return BackupCheck::Damaged;
  }
  // No entry count: the entries run to the end, in whole records. A part
  // record means the file was cut short.
  std::size_t rest = bytes.size() - at;
  if (rest % kEntryRecordSize != 0) return BackupCheck::Damaged;
  backup.entries.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  // A cut at a record boundary leaves whole records: the voucher it cut
  // still says that more records follow.
  if (!EntriesInBounds(backup.entries, accounts->records.size())) return BackupCheck::Damaged;
  return BackupCheck::Whole;
}

}  // namespace fima
