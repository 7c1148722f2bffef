/*
 * Lists folders, renames with special conditions and syncs folders on the host, for callers that
 * give DOS paths. Each path goes through HostPath first, and an empty result ends the call with
 * ENOENT before the host is touched. Both renames share one helper and differ only in the flag
 * passed to renameat2.
 */
#include "platform/dos_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos.h"

namespace dos {

namespace {

// Both paths through the drive table; -1 (ENOENT) when either is unmapped.
bool HostPair(const std::string& a, const std::string& b, std::string& hostA, std::string& hostB) {
  hostA = HostPath(a);
  hostB = HostPath(b);
  if (hostA.empty() || hostB.empty()) {
    // One error covers either name, replacing whatever HostPath left in errno.
    errno = ENOENT;
    return false;
  }
  return true;
}

int Rename2(const std::string& from, const std::string& to, unsigned flags) {
  std::string hostFrom, hostTo;
  if (!HostPair(from, to, hostFrom, hostTo)) return -1;
  return renameat2(AT_FDCWD, hostFrom.c_str(), AT_FDCWD, hostTo.c_str(), flags) == 0 ? 0 : -1;
}

}  // namespace

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
  entries.clear();
  std::string host = HostPath(path);
  if (host.empty()) {
    errno = ENOENT;
    return false;
  }
  DIR* dir = opendir(host.c_str());
  if (!dir) return false;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // lstat does not follow links, so a link to a file is not reported as a file, nor is an entry
    // that vanished since readdir.
    bool isFile = lstat((host + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    entries.push_back({name, isFile});
  }
  closedir(dir);
  return true;
}

int ExchangePaths(const std::string& a, const std::string& b) { return Rename2(a, b, RENAME_EXCHANGE); }

int RenameNoReplace(const std::string& from, const std::string& to) { return Rename2(from, to, RENAME_NOREPLACE); }

int SyncFolder(const std::string& path) {
  std::string host = HostPath(path);
  if (host.empty()) {
    errno = ENOENT;
    return -1;
  }
  // fsync needs a descriptor, and a folder can be opened only for reading.
  int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int result = fsync(fd);
  close(fd);
  return result == 0 ? 0 : -1;
}

}  // namespace dos
