// Program search along the PATH and program runs: an argument vector, never a
// shell; the caller waits, as a DOS program did for its child.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/dos_path.h"
#include "platform/dos_process.h"
#include "platform/machine.h"

namespace dos {

namespace {

std::string FileNameOf(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool IsRegularFile(const std::string& hostPath) {
  struct stat st;
  return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A host path, as SearchPath returns it: it starts with a slash, names no
// drive, holds no backslash, and is there on the host.
bool IsHostPath(const std::string& path) {
  return !path.empty() && path[0] == '/' && path.find('\\') == std::string::npos && IsRegularFile(path);
}

}  // namespace

std::string SearchPath(const std::string& name) {
  if (name.empty()) {
    errno = ENOENT;
    return {};
  }
  std::string host = HostPath(name);
  if (!host.empty() && IsRegularFile(host)) return name;
  std::string fileName = FileNameOf(name);
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  std::size_t start = 0;
  while (!fileName.empty() && start < folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    std::string found = MatchEntry(folder, fileName);
    if (!found.empty() && IsRegularFile(JoinHost(folder, found))) return JoinHost(folder, found);
  }
  errno = ENOENT;
  return {};
}

int RunProgram(const std::string& path, const std::vector<std::string>& args) {
  std::string host = IsHostPath(path) ? path : HostPath(path);
  if (host.empty()) return -1;
  // A program that is not there (or cannot run) is no child: no trace lines.
  if (!IsExecutableFile(host)) return -1;
  std::string name = FileNameOf(path);
  std::vector<std::string> argv;
  argv.push_back(host);
  argv.insert(argv.end(), args.begin(), args.end());
  std::fflush(nullptr);  // what the parent wrote comes before what the child writes
  // pc::Trace reaches for the machine only when a trace is asked for.
  pc::Trace("run %s", name.c_str());
  pid_t pid = StartProcess(host, argv);
  if (pid < 0) {
    int error = errno;
    pc::Trace("end %s -1", name.c_str());
    errno = error;
    return -1;
  }
  int status = WaitProcess(pid);
  int error = errno;
  pc::Trace("end %s %d", name.c_str(), status);
  errno = error;
  return status;
}

}  // namespace dos
