#include "platform/sdl/run_end.h"

#include <dirent.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/machine.h"

namespace sdlfe {
namespace {

struct ProcessLink {
  pid_t pid, parent;
};

std::vector<ProcessLink> ReadProcessTable() {
  std::vector<ProcessLink> links;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return links;
  while (dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) continue;
    char line[512];
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read) continue;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const char* close = std::strrchr(line, ')');
    char state = 0;
    long parent = 0;
    if (close == nullptr || std::sscanf(close + 1, " %c %ld", &state, &parent) != 2) continue;
    links.push_back({static_cast<pid_t>(pid), static_cast<pid_t>(parent)});
  }
  closedir(proc);
  return links;
}

// Every process below this one: the children the run started and theirs.
std::vector<pid_t> Descendants() {
  const std::vector<ProcessLink> links = ReadProcessTable();
  std::vector<pid_t> found{getpid()};
  for (std::size_t i = 0; i < found.size(); ++i)
    for (const ProcessLink& link : links)
      if (link.parent == found[i]) found.push_back(link.pid);
  found.erase(found.begin());
  return found;
}

}  // namespace

void EndRun(const pc::Machine& machine) {
  for (pid_t child : Descendants()) kill(child, SIGTERM);
  std::fflush(nullptr);
  // quick_exit skips the machine's own clean-up, which would first stop
  // this very thread; the segment's name is in the environment.
  const char* segment = std::getenv(pc::kMachineVariable);
  if (segment != nullptr && *segment != '\0' && getpid() == machine.ownerPid) shm_unlink(segment);
  std::quick_exit(0);
}

}  // namespace sdlfe
