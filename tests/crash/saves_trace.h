#pragma once
// A run traced system call by system call, and killed (SIGKILL) at a chosen
// point: the way to see what a save leaves behind when the machine stops in
// the middle of it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crash {

// A call that changes a file or a folder, made on something inside the
// traced run's root folder: a write, rename, truncate, sync, close, create,
// remove or mode change.
struct WritePoint {
  std::string call;    // "write", "rename", ...
  std::string path;    // what it touches (the first path of a rename)
  uint64_t bytes = 0;  // a write's length
};

struct KillAt {
  int point = -1;    // index of the write point to kill at; -1: the run goes to its end
  long syscall = -1; // or the index of any system call entry (a random moment)
  // A write killed with `cut` > 0 is let through with only its first `cut`
  // bytes, and the run is killed as the call returns: a kill inside a write.
  uint64_t cut = 0;
};

struct TracedRun {
  int status = -1;      // exit status; 128 + signal; -1 when it could not be traced
  bool killed = false;  // the tracer killed it at the asked point
  long syscalls = 0;    // system call entries seen
  std::vector<WritePoint> points;  // every write point seen, in order
};

// Forks; the child lets the tracer attach, then runs `body` (which execs a
// program or does its work and returns; a return ends the child with 0).
TracedRun RunTraced(const std::function<int()>& body, const std::string& root, const KillAt& kill);

// A body that starts a program of the build's program folder in `folder`
// the way acctmain starts its children: headless, no arguments, the
// standard streams on /dev/null.
std::function<int()> ProgramBody(const std::string& folder, const std::string& program,
                                 const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace crash
