#include "common/replaced_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/temporary_files.h"
#include "platform/dos_folder.h"
#include "platform/dos_printer.h"

namespace common {

namespace {

constexpr int kNameAttempts = 8;

// A fresh temporary beside `path`, opened; false when none could be made.
bool OpenTemporary(const std::string& path, dos::File& file, std::string& temporary) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = TemporaryNameFor(path);
    if (file.Open(temporary, dos::OpenMode::CreateNew)) return true;
    if (file.LastError() != EEXIST) break;
  }
  temporary.clear();
  return false;
}

// The host file's permission bits, for the file that takes its place.
void KeepMode(const std::string& path, const std::string& temporary) {
  struct stat old;
  const std::string host = dos::HostPath(path);
  if (!host.empty() && stat(host.c_str(), &old) == 0) chmod(dos::HostPath(temporary).c_str(), old.st_mode & 07777);
}

std::string FolderOf(const std::string& path) {
  std::string folder, name;
  SplitPath(path, folder, name);
  return folder.empty() ? "." : folder;
}

// A name that stands for a device, not a file: the printer, or an existing
// name that is neither a regular file nor a folder.
bool IsDevice(const std::string& path) {
  return dos::IsPrinterName(path) || (dos::Exists(path) && !dos::IsFile(path) && !dos::IsDirectory(path));
}

}  // namespace

int OutputFileProblem(const std::string& path) {
  if (IsDevice(path)) return 0;
  errno = 0;
  const std::string host = dos::HostPath(path);
  if (path.empty() || host.empty()) return errno ? errno : ENOENT;
  if (dos::IsDirectory(path)) return EISDIR;
  if (dos::Exists(path) && access(host.c_str(), W_OK) != 0) return errno;
  // The folder must take the temporary (and the rename): one is made and
  // removed again.
  dos::File probe;
  std::string temporary;
  if (!OpenTemporary(path, probe, temporary)) return probe.LastError() ? probe.LastError() : EIO;
  probe.Close();
  dos::RemoveFile(temporary);
  return 0;
}

bool ReplacedFile::Open(const std::string& path) {
  Abandon();
  path_ = path;
  error_ = 0;
  if (IsDevice(path)) {
    if (file_.Open(path, dos::OpenMode::WriteTruncate)) return true;
    error_ = file_.LastError();
    return false;
  }
  dos::RemoveTemporariesOf(path);
  if (!OpenTemporary(path, file_, temporary_)) {
    error_ = file_.LastError() ? file_.LastError() : EIO;
    return false;
  }
  KeepMode(path, temporary_);
  return true;
}

bool ReplacedFile::PutInPlace() {
  if (!file_.IsOpen()) return false;
  const bool written = file_.Flush();
  if (!written) error_ = file_.LastError() ? file_.LastError() : EIO;
  file_.Close();
  if (written && file_.Bad()) error_ = file_.LastError() ? file_.LastError() : EIO;
  if (error_ != 0) {
    Abandon();
    return false;
  }
  if (temporary_.empty()) return true;
  if (dos::RenameFile(temporary_, path_) != 0) {
    error_ = errno;
    Abandon();
    return false;
  }
  temporary_.clear();
  dos::SyncFolder(FolderOf(path_));
  return true;
}

void ReplacedFile::Abandon() {
  file_.Close();
  if (!temporary_.empty()) dos::RemoveFile(temporary_);
  temporary_.clear();
}

}  // namespace common
