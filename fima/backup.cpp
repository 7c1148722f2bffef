#include "fima/backup.h"

#include <cerrno>
#include <vector>

#include "common/byte_codec.h"
#include "common/chart_files.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "common/file_names.h"
#include "common/packed_date.h"
#include "common/system_files.h"
#include "entries/entry_record.h"
#include "fima/backup_file.h"
#include "fima/command_io.h"
#include "fima/frame.h"
#include "fima/temporary_files.h"
#include "platform/dos_folder.h"

using namespace common;
using namespace entries;

namespace fima {

namespace {

// A chart file copied as its section: count first, then its whole records.
// False with the reply's text for a file that is there but cannot be used.
bool ReadChartSection(int fileIndex, bool accounts, std::vector<uint8_t>& section, std::string& error) {
  const char* name = fileNameTable[fileIndex];
  section = {0, 0};
  const Result<std::vector<uint8_t>> read = ReadFileIfThere(name);
  if (!read) {
    error = read.Message();
    return false;
  }
  const std::vector<uint8_t>& bytes = *read;
  auto recordCount = [](auto decoded) -> Result<std::size_t> {
    ORVANTA_TRY(decoded);
    return decoded->records.size();
  };
  const Result<std::size_t> taken =
      accounts ? recordCount(DecodeAccountsFile(bytes)) : recordCount(DecodeGroupsFile(bytes));
  if (!taken) {
    error = "Error " + taken.Message();
    return false;
  }
  const std::size_t records = *taken;
  // A file cut short gives the records it holds whole, under their own count.
  std::size_t size = 2 + records * (accounts ? kAccountRecordSize : kGroupRecordSize);
  if (bytes.size() < 2) return true;
  section.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  section[0] = static_cast<uint8_t>(records);
  section[1] = static_cast<uint8_t>(records >> 8);
  return true;
}

bool ReadLiveEntries(std::vector<uint8_t>& entries, std::string& error) {
  entries.clear();
  const Result<std::vector<uint8_t>> read = ReadFileIfThere(fileNameTable[kEntriesFile]);
  if (!read) {
    error = read.Message();
    return false;
  }
  const std::vector<uint8_t>& bytes = *read;
  auto flagsAt = [&](std::size_t at) { return DecodeEntryRecordFields(bytes.data() + at).flags; };
  // Voucher by voucher, as the readers take them: the first record decides
  // whether the whole voucher is live, so a voucher a crash left half marked
  // goes in whole (its marks cleared) or stays out whole. A voucher cut off
  // at the end is never read as one: it stays out.
  std::size_t at = 0;
  while (at + kEntryRecordSize <= bytes.size()) {
    std::size_t end = at;
    while (end + kEntryRecordSize <= bytes.size() && (flagsAt(end) & kEntryMoreRecords)) end += kEntryRecordSize;
    if (end + kEntryRecordSize > bytes.size()) break;
    end += kEntryRecordSize;
    if (!(flagsAt(at) & kEntryDeleted)) {
      for (std::size_t record = at; record < end; record += kEntryRecordSize) {
        EntryRecord live = DecodeEntryRecord(bytes.data() + record);
        live.flags = static_cast<uint16_t>(live.flags & ~kEntryDeleted);
        uint8_t raw[kEntryRecordSize];
        EncodeEntryRecord(live, raw);
        entries.insert(entries.end(), raw, raw + kEntryRecordSize);
      }
    }
    at = end;
  }
  return true;
}

// The company folder's files read into a backup; false with the reply's text.
bool CollectBackup(int16_t number, CompanyBackup& backup, std::string& error) {
  std::vector<uint8_t> record;
  if (!dos::ReadWholeFile(fileNameTable[kCompanyFile], record) || record.size() < kCompanyRecordSize) {
    dos::PrintOut("\nCAN NOT OPEN COMPANY FILE");
    error = "CAN NOT OPEN COMPANY FILE";
    return false;
  }
  record.resize(kCompanyRecordSize);
  backup.record = std::move(record);
  PackedDate today = TodayPackedDate();
  backup.header.magic = kBackupMagic;
  backup.header.companyNumber = number;
  backup.header.year = static_cast<int16_t>(today.year);
  backup.header.day = today.day;
  backup.header.month = today.month;
  return ReadChartSection(kAccountsFile, true, backup.accounts, error) &&
         ReadChartSection(kGroupsFile, false, backup.groups, error) && ReadLiveEntries(backup.entries, error);
}

// Written whole or not at all: the file is written under a temporary name
// beside the destination and takes the destination's name only when it is
// complete, never over a file that has come there meanwhile. A kill leaves
// no destination, only a temporary that the next backup there removes.
bool WriteBackupFile(const std::string& destination, const std::vector<uint8_t>& bytes, std::string& error) {
  dos::RemoveTemporariesOf(destination);
  std::string temporary;
  dos::File file;
  bool opened = false;
  for (int attempt = 0; attempt < 8 && !opened; ++attempt) {
    temporary = TemporaryNameFor(destination);
    opened = file.Open(temporary, dos::OpenMode::CreateNew);
    if (!opened && file.LastError() != EEXIST) break;
  }
  if (!opened) {
    error = Format("Error File Open - %s", dos::ErrorText(file.LastError()));
    return false;
  }
  bool written = file.Write(bytes.data(), bytes.size()) && file.Flush();
  int reason = file.LastError();
  file.Close();
  if (!written) {
    dos::RemoveFile(temporary);
    error = Format("Error Backup Not Written - %s", dos::ErrorText(reason));
    return false;
  }
  if (dos::RenameNoReplace(temporary, destination) != 0) {
    reason = errno;
    dos::RemoveFile(temporary);
    error = reason == EEXIST ? "Error Destination File Exists"
                             : Format("Error Backup Not Written - %s", dos::ErrorText(reason));
    return false;
  }
  std::string folder, name;
  SplitPath(destination, folder, name);
  dos::SyncFolder(folder.empty() ? CurrentFolder() : folder);
  return true;
}

std::string BackUp(int16_t number, const std::string& home, const std::string& destination) {
  if (dos::ChangeDirectory(home) != 0) return "can not change to Home directory";
  if (dos::ChangeDirectory(CompanyFolder(home, number)) != 0) return Format("Error %s", dos::LastErrorText());
  if (IsSystemFileName(destination)) return kSystemFileRefusal;
  if (dos::Exists(destination)) return "Error Destination File Exists";
  CompanyBackup backup;
  std::string error;
  if (!RecoverEntriesOf(number, error) || !CollectBackup(number, backup, error)) return error;
  std::vector<uint8_t> bytes = EncodeCompanyBackup(backup);
  // A backup that the restore would refuse is not written at all.
  CompanyBackup check;
  if (DecodeCompanyBackup(bytes, check) != BackupCheck::Whole) return "Error Company Files Are Damaged";
  if (!WriteBackupFile(destination, bytes, error)) return error;
  return {};
}

bool WriteInspectReply(uint8_t errorFlag, int16_t number, const std::string& message) {
  return WriteReplyRecord(InspectReply{errorFlag, number, message, kRestoreTip}, &EncodeInspectReply);
}

}  // namespace

int BackUpCompany() {
  Result<BackupRequest> request = ReadRequestRecord(kBackupRequestSize, &DecodeBackupRequest);
  if (!request.Ok()) return 1;
  if (request->companyNumber < 1) return 1;  // companies are numbered from 1
  const std::string remembered = CurrentFolder();
  std::string error = BackUp(request->companyNumber, request->homePath, request->destination);
  bool written =
      WriteReplyRecord(BackupReply{error.empty() ? "Company Backed Successfully" : error}, &EncodeBackupReply);
  dos::ChangeDirectory(remembered);
  return error.empty() && written ? 0 : 1;
}

int InspectBackup() {
  Result<InspectRequest> request = ReadRequestRecord(kInspectRequestSize, &DecodeInspectRequest);
  if (!request.Ok()) return 1;
  const std::string& source = request->source;
  fimaState.currentCompanyNumber = request->companyNumber;

  std::vector<uint8_t> bytes;
  if (!dos::ReadWholeFile(source, bytes)) {
    WriteInspectReply(1, 0, "Can Not Open Source File For Input");
    return 1;
  }
  CompanyBackup backup;
  BackupCheck check = DecodeBackupHeader(bytes, backup.header);
  const int16_t number = backup.header.companyNumber;
  if (check == BackupCheck::WrongMagic) {
    WriteInspectReply(1, number, "File Is Not In The Right Format!!. Error - Not Generated With Orvanta");
    return 1;
  }
  if (check == BackupCheck::Whole && number != fimaState.currentCompanyNumber) {
    WriteInspectReply(1, number, "Error: Not Backup Of Current Company");
    return 1;
  }
  // The whole file is checked now, so that the user is told before a
  // restore is asked for.
  if (DecodeCompanyBackup(bytes, backup) != BackupCheck::Whole) {
    WriteInspectReply(1, number, "Error: Backup File Is Damaged Or Cut Short");
    return 1;
  }
  ByteReader recordIn(backup.record);
  CompanyRecord record = DecodeCompanyRecord(recordIn);
  bool written = WriteInspectReply(0, number,
                                   Format("Restore To %-.22s(%d) Backed On %d-%d-%d", SlotText(record.name).c_str(),
                                          number, backup.header.day, backup.header.month, backup.header.year));
  return written ? 0 : 1;
}

}  // namespace fima
