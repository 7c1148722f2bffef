// Whole-file reads and safe whole-file writes: a rewritten file is either the
// old one or the complete new one, never a mixture.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos.h"

namespace dos {

namespace {

// Loops because write may take only part of the data; on false, errno tells why.
bool WriteAll(int fd, const void* data, std::size_t n) {
  const char* in = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t put = write(fd, in, n);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    // A write that takes nothing is treated as a full disk, else the loop would never end.
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    in += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

mode_t NewFileMode() {
  // umask can only be read by setting it; put it straight back.
  mode_t mask = umask(022);
  umask(mask);
  // With a umask of 022 this gives 0644.
  return 0666 & ~mask;
}

constexpr std::size_t kUniqueLength = 6;  // the XXXXXX of mkostemp

// Failures to open the folder or to unlink an entry are passed over: the cleaning never fails the
// caller.
void RemoveStrayTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    if (IsTemporaryOf(entry->d_name, name)) unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

}  // namespace

bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  // For "SAVE.DAT" the size is 1 + 8 + 1 + 6 = 16, as in ".SAVE.DAT.a1B2c3".
  const std::size_t size = 1 + name.size() + 1 + kUniqueLength;
  if (name.empty() || entry.size() != size || entry[0] != '.' || entry[1 + name.size()] != '.') return false;
  // Case is ignored, so strays left under another spelling of the name match too.
  if (strncasecmp(entry.c_str() + 1, name.c_str(), name.size()) != 0) return false;
  for (std::size_t i = size - kUniqueLength; i < size; ++i) {
    const char c = entry[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

void RemoveTemporariesOf(const std::string& path) {
  const std::string host = HostPath(path);
  const std::size_t slash = host.rfind('/');
  if (host.empty() || slash == std::string::npos) return;
  RemoveStrayTemporaries(slash == 0 ? "/" : host.substr(0, slash), host.substr(slash + 1));
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t n) {
  std::string host = HostPath(path);
  if (host.empty()) return false;
  std::size_t slash = host.rfind('/');
  std::string folder = slash == 0 ? "/" : host.substr(0, slash);
  std::string name = host.substr(slash + 1);
  // The temporary lies in the target's own folder, since a rename cannot cross file systems.
  std::string temp = host.substr(0, slash + 1) + "." + name + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat old;
  // mkostemp creates the file for its owner alone, so the old file's permissions are copied, or a
  // new file's usual ones set.
  mode_t mode = stat(host.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
  // The data is synced before the rename; otherwise a crash could leave the new name on incomplete
  // contents.
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, data, n) && fsync(fd) == 0;
  int error = errno;
  // close can report a late write error; an earlier error keeps its errno.
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temp.c_str(), host.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    errno = error;
    return false;
  }
  // By now our own temporary bears its final name, so this cannot remove it.
  RemoveStrayTemporaries(folder, name);
  // The rename itself must reach the disk; the data already has.
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data) {
  data.clear();
  File file;
  if (!file.Open(path, OpenMode::Read)) return false;
  int64_t size = file.Size();
  // The size only saves reallocations; the loop reads until the end of the file, whatever the size
  // said.
  if (size > 0) data.reserve(static_cast<std::size_t>(size));
  uint8_t chunk[65536];
  for (;;) {
    std::size_t got = file.Read(chunk, sizeof(chunk));
    data.insert(data.end(), chunk, chunk + got);
    // Checked before the end of file, so a failed read never passes for a short file.
    if (file.Bad()) {
      errno = file.LastError();
      data.clear();
      return false;
    }
    if (file.Eof()) break;
  }
  return true;
}

}  // namespace dos
