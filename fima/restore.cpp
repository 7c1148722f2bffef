#include "fima/restore.h"

#include <cstring>

#include "common/byte_codec.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "common/file_names.h"
#include "fima/backup_file.h"
#include "fima/command_io.h"
#include "fima/frame.h"

namespace fima {

namespace {

constexpr std::size_t kPathSize = 80;
constexpr std::size_t kMessageSize = 40;
constexpr std::size_t kReplyNameBytes = 52;
constexpr std::size_t kReplyBooksBeginBytes = 12;
constexpr const char* kStagedSuffix = ".rs~";
constexpr const char* kSavedSuffix = ".ol~";

// A target the restore may replace: absent, or a file it could write.
bool CanReplace(const char* name) {
  if (!dos::Exists(name)) return true;
  if (dos::IsDirectory(name)) return false;
  dos::File probe;
  return probe.Open(name, dos::OpenMode::ReadWrite);
}

bool WriteStaged(const std::string& name, const std::vector<uint8_t>& bytes) {
  dos::File file;
  if (!file.Open(name, dos::OpenMode::WriteTruncate)) return false;
  bool written = file.Write(bytes.data(), bytes.size()) && file.Flush();
  file.Close();
  return written;
}

bool WriteRestoreReply(uint8_t newFolder, const std::vector<uint8_t>& record, const std::string& message) {
  ByteWriter out;
  out.U8(newFolder);
  out.Bytes(record.data(), kReplyNameBytes);
  out.Bytes(record.data() + kCompanyBooksBeginOffset, kReplyBooksBeginBytes);
  // A 40-character message fills the field without its NUL.
  char field[kMessageSize] = {};
  std::memcpy(field, message.data(), std::min(message.size(), kMessageSize));
  out.Bytes(field, kMessageSize);
  return WriteReply(out.Data());
}

}  // namespace

bool ReplaceFilesTogether(const std::vector<StagedFile>& files, std::string& failure) {
  std::vector<std::string> staged, saved;
  for (const StagedFile& file : files) {
    staged.push_back(std::string(file.name) + kStagedSuffix);
    saved.push_back(std::string(file.name) + kSavedSuffix);
  }
  auto removeStaged = [&] {
    for (const std::string& name : staged) dos::RemoveFile(name);
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!CanReplace(files[i].name) || !WriteStaged(staged[i], *files[i].bytes)) {
      failure = files[i].failure;
      removeStaged();
      return false;
    }
  }
  // Every new file is complete: now the renames, each undone if a later one fails.
  std::vector<bool> hadOld(files.size(), false), placed(files.size(), false);
  for (std::size_t i = 0; i < files.size(); ++i) {
    bool ok = true;
    if (dos::Exists(files[i].name)) {
      ok = dos::RenameFile(files[i].name, saved[i]) == 0;
      hadOld[i] = ok;
    }
    if (ok) ok = dos::RenameFile(staged[i], files[i].name) == 0;
    placed[i] = ok;
    if (!ok) {
      for (std::size_t j = 0; j <= i; ++j) {
        if (placed[j] && !hadOld[j]) dos::RemoveFile(files[j].name);
        if (hadOld[j]) dos::RenameFile(saved[j], files[j].name);
      }
      removeStaged();
      failure = files[i].failure;
      return false;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i)
    if (hadOld[i]) dos::RemoveFile(saved[i]);
  return true;
}

int RestoreCompany() {
  std::vector<uint8_t> defaultRecord = EncodeCompanyRecord(CompanyRecord::Create());
  std::vector<uint8_t> request;
  if (!ReadRequest(request, kRestoreRequestSize)) return 1;
  ByteReader in(request);
  const std::string home = in.TextSlot(kPathSize);
  const std::string source = in.TextSlot(kPathSize);

  std::vector<uint8_t> bytes;
  if (!dos::ReadWholeFile(source, bytes)) {
    WriteRestoreReply(0, defaultRecord, "Can Not Open Source File For Input");
    return 1;
  }
  CompanyBackup backup;
  switch (DecodeCompanyBackup(bytes, backup)) {
    case BackupCheck::Whole:
      break;
    case BackupCheck::WrongMagic:
      WriteRestoreReply(0, defaultRecord, "File Is Not In The Right Format!!");
      return 1;
    case BackupCheck::Damaged:
      WriteRestoreReply(0, defaultRecord, "Backup File Is Damaged Or Cut Short");
      return 1;
  }
  bytes.clear();

  const std::string remembered = CurrentFolder();
  uint8_t newFolder = 0;
  std::string failure;
  if (dos::ChangeDirectory(home) != 0) {
    failure = "can not change to Home directory";
  } else {
    const std::string folder = CompanyFolder(home, backup.header.companyNumber);
    if (dos::ChangeDirectory(folder) != 0) {
      if (dos::MakeDirectory(folder) == 0) newFolder = 1;
      if (!newFolder || dos::ChangeDirectory(folder) != 0) failure = "Can Not Create Company Folder For Output";
    }
  }
  if (failure.empty()) {
    // Only the four files of the backup; the narration counters and the
    // rest of the folder stay as they are.
    std::vector<StagedFile> files = {
        {fileNameTable[kCompanyFile], &backup.record, "Can Not Open Company File For Output"},
        {fileNameTable[kAccountsFile], &backup.accounts, "Error file creation for accounts:"},
        {fileNameTable[kGroupsFile], &backup.groups, "Groups File Creation Error"},
        {fileNameTable[kEntriesFile], &backup.entries, "Entries File Can't Be Opened For Output"},
    };
    ReplaceFilesTogether(files, failure);
  }
  dos::ChangeDirectory(remembered);
  if (!failure.empty() && newFolder) {
    // A folder made for a restore that failed holds nothing (the staged
    // files are gone): it goes again, or a second attempt would find it,
    // answer "no new folder" and leave the restored company off the list.
    if (dos::RemoveDirectory(CompanyFolder(home, backup.header.companyNumber)) == 0) newFolder = 0;
  }
  bool written =
      WriteRestoreReply(newFolder, backup.record, failure.empty() ? "Company Restored Successfully!!!" : failure);
  return failure.empty() && written ? 0 : 1;
}

}  // namespace fima
