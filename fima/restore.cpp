#include "fima/restore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/byte_codec.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "entries/entries_journal.h"
#include "fima/backup_file.h"
#include "fima/command_io.h"
#include "fima/frame.h"
#include "fima/temporary_files.h"
#include "platform/dos_folder.h"

using namespace common;

namespace fima {

namespace {

constexpr const char* kFolderFailure = "Can Not Create Company Folder For Output";
// What an older restore parked beside the files it replaced.
constexpr const char* kOlderRestoreSuffixes[] = {".rs~", ".ol~"};

// Everything under a folder, then the folder; a missing one is no error.
bool RemoveTree(const std::string& path) {
  if (!dos::Exists(path)) return true;
  if (!dos::IsDirectory(path)) return dos::RemoveFile(path) == 0;
  std::vector<dos::FolderEntry> entries;
  if (!dos::ListFolder(path, entries)) return false;
  for (const dos::FolderEntry& entry : entries) RemoveTree(PathIn(path, entry.name));
  return dos::RemoveDirectory(path) == 0;
}

bool WriteSynced(const std::string& path, const std::vector<uint8_t>& bytes) {
  dos::File file;
  if (!file.Open(path, dos::OpenMode::CreateNew)) return false;
  bool written = file.Write(bytes.data(), bytes.size()) && file.Flush();
  file.Close();
  if (!written) errno = file.LastError();  // for NoRoomOr
  return written;
}

// A file that could not be written for want of room says so, within the
// reply's 40 characters; any other failure keeps its own text.
std::string NoRoomOr(const std::string& failure, const std::string& file) {
  if (!dos::IsNoSpaceError(errno)) return failure;
  return Format("Disk Full: %.12s Not Restored", file.c_str());
}

const StagedFile* Replaced(const std::vector<StagedFile>& files, const std::string& name) {
  for (const StagedFile& file : files)
    if (SameName(name, file.name)) return &file;
  return nullptr;
}

// Left behind by a kill, never part of a company. The entries journal
// belongs to the entries file the restore replaces: the restored folder
// has none, so it can never be undone over the restored file.
bool IsLeftover(const std::vector<StagedFile>& files, const std::string& name) {
  if (SameName(name, entries::kEntriesJournalName)) return true;
  for (const char* own : {"cole.dat", "acf.dat", "grs.dat", "ab01.dat", "ensif.dat", entries::kEntriesJournalName})
    if (dos::IsTemporaryOf(name, own)) return true;
  for (const StagedFile& file : files)
    for (const char* suffix : kOlderRestoreSuffixes)
      if (SameName(name, std::string(file.name) + suffix)) return true;
  return false;
}

// The old folder's files that the backup does not replace, copied into the
// staged folder; false with the failure text.
bool KeepOtherFiles(const std::string& folder, const std::string& staged, const std::vector<StagedFile>& files,
                    std::string& failure) {
  std::vector<dos::FolderEntry> entries;
  if (!dos::ListFolder(folder, entries)) {
    failure = kFolderFailure;
    return false;
  }
  for (const dos::FolderEntry& entry : entries) {
    if (const StagedFile* file = Replaced(files, entry.name)) {
      if (!entry.isFile) {
        failure = file->failure;
        return false;
      }
      continue;
    }
    if (entry.isFile && IsLeftover(files, entry.name)) continue;
    std::vector<uint8_t> bytes;
    // A folder or a file that cannot be copied would be lost: no restore.
    if (!entry.isFile || !dos::ReadWholeFile(PathIn(folder, entry.name), bytes) ||
        !WriteSynced(PathIn(staged, entry.name), bytes)) {
      failure = NoRoomOr(Format("Can Not Keep %.27s", entry.name.c_str()), entry.name);
      return false;
    }
  }
  return true;
}

bool BuildStagedFolder(const std::string& folder, const std::string& staged, bool keepOld,
                       const std::vector<StagedFile>& files, std::string& failure) {
  if (!RemoveTree(staged) || dos::MakeDirectory(staged) != 0) {
    failure = kFolderFailure;
    return false;
  }
  if (keepOld && !KeepOtherFiles(folder, staged, files, failure)) return false;
  for (const StagedFile& file : files) {
    if (!WriteSynced(PathIn(staged, file.name), *file.bytes)) {
      failure = NoRoomOr(file.failure, file.name);
      return false;
    }
  }
  if (dos::SyncFolder(staged) != 0) {
    failure = kFolderFailure;
    return false;
  }
  return true;
}

bool WriteRestoreReply(uint8_t newFolder, const std::vector<uint8_t>& record, const std::string& message) {
  return WriteReplyRecord(RestoreReplyOf(newFolder, record, message), &EncodeRestoreReply);
}

}  // namespace

bool SwitchCompanyFolder(const std::string& folder, const std::vector<StagedFile>& files, bool& made,
                         std::string& failure) {
  const std::string staged = folder + kStagedFolderSuffix;
  made = false;
  if (dos::Exists(folder) && !dos::IsDirectory(folder)) {
    failure = kFolderFailure;
    return false;
  }
  const bool existed = dos::Exists(folder);
  if (!BuildStagedFolder(folder, staged, existed, files, failure)) {
    RemoveTree(staged);
    return false;
  }
  // The one step that changes the company: before it the old folder is in
  // place, after it the new one.
  if (existed ? dos::ExchangePaths(staged, folder) != 0 : dos::RenameNoReplace(staged, folder) != 0) {
    failure = existed ? Format("Error %s", dos::LastErrorText()) : kFolderFailure;
    RemoveTree(staged);
    return false;
  }
  std::string parent, name;
  SplitPath(folder, parent, name);
  dos::SyncFolder(parent);
  made = !existed;
  RemoveTree(staged);  // the old company
  return true;
}

int RestoreCompany() {
  std::vector<uint8_t> defaultRecord = EncodeCompanyRecord(CompanyRecord::Create());
  Result<RestoreRequest> request = ReadRequestRecord(kRestoreRequestSize, &DecodeRestoreRequest);
  if (!request.Ok()) return 1;
  const std::string& home = request->homePath;
  const std::string& source = request->source;

  std::vector<uint8_t> bytes;
  if (!dos::ReadWholeFile(source, bytes)) {
    WriteRestoreReply(0, defaultRecord, "Can Not Open Source File For Input");
    return 1;
  }
  CompanyBackup backup;
  switch (DecodeCompanyBackup(bytes, backup)) {
    case BackupCheck::Whole: break;
    case BackupCheck::WrongMagic: WriteRestoreReply(0, defaultRecord, "File Is Not In The Right Format!!"); return 1;
    case BackupCheck::Damaged: WriteRestoreReply(0, defaultRecord, "Backup File Is Damaged Or Cut Short"); return 1;
  }
  bytes.clear();

  const std::string remembered = CurrentFolder();
  bool made = false;
  std::string failure;
  if (dos::ChangeDirectory(home) != 0) {
    failure = "can not change to Home directory";
  } else {
    dos::ChangeDirectory(remembered);
    // Only the four files of the backup; the narration counters and the
    // rest of the folder stay as they are.
    std::vector<StagedFile> files = {
        {fileNameTable[kCompanyFile], &backup.record, "Can Not Open Company File For Output"},
        {fileNameTable[kAccountsFile], &backup.accounts, "Error file creation for accounts:"},
        {fileNameTable[kGroupsFile], &backup.groups, "Groups File Creation Error"},
        {fileNameTable[kEntriesFile], &backup.entries, "Entries File Can't Be Opened For Output"},
    };
    if (SwitchCompanyFolder(CompanyFolder(home, backup.header.companyNumber), files, made, failure)) {
      // The exchange file may have lain in the company folder: the reply
      // goes to the one now there, where acctmain will read it.
      exchangeStream.Close();
      static_cast<void>(OpenChildExchangeFile());
    }
  }
  dos::ChangeDirectory(remembered);
  bool written =
      WriteRestoreReply(made ? 1 : 0, backup.record, failure.empty() ? "Company Restored Successfully!!!" : failure);
  return failure.empty() && written ? 0 : 1;
}

}  // namespace fima
