#pragma once
// The company backup file: an 8-byte header (magic 0xAC9F, company number,
// date), the 884-byte company record, the accounts and groups sections as
// "acf.dat" and "grs.dat" hold them (count first), then every live entry
// record to the end of the file. Little-endian, no entry count.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/packed_date.h"

namespace fima {

constexpr uint16_t kBackupMagic = 0xAC9F;
constexpr std::size_t kBackupHeaderSize = 8;
constexpr std::size_t kBackupRecordOffset = kBackupHeaderSize;
// Header, record and two empty sections: the smallest backup.
constexpr std::size_t kSmallestBackupSize = kBackupHeaderSize + 884 + 2 + 2;
static_assert(kSmallestBackupSize == 896);

struct BackupHeader {
  uint16_t magic = kBackupMagic;
  int16_t companyNumber = 0;
  int16_t year = 0;
  uint8_t day = 0;
  uint8_t month = 0;
};

// A backup's parts, each kept as the bytes it is stored as, so that a
// round trip gives the company's files back byte for byte.
struct CompanyBackup {
  BackupHeader header;
  std::vector<uint8_t> record;    // 884 bytes, "cole.dat"
  std::vector<uint8_t> accounts;  // "acf.dat": count, records
  std::vector<uint8_t> groups;    // "grs.dat": count, records
  std::vector<uint8_t> entries;   // live 44-byte entry records
};

enum class BackupCheck {
  Whole,
  WrongMagic,  // not made by this system
  Damaged,     // cut short, or a count or record out of bounds
};

std::vector<uint8_t> EncodeCompanyBackup(const CompanyBackup& backup);
// The header alone (for a file too short to hold more, the magic decides).
BackupCheck DecodeBackupHeader(const std::vector<uint8_t>& bytes, BackupHeader& header);
// The whole file checked before anything of it is used: magic, record,
// section counts against their capacity and the bytes there, records in
// bounds, and entries in whole records.
BackupCheck DecodeCompanyBackup(const std::vector<uint8_t>& bytes, CompanyBackup& backup);

}  // namespace fima
