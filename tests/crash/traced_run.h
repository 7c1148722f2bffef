#pragma once
// Runs a program of the program folder the way acctmain starts its children
// (or a function, in a child process of its own) under a tracer (ptrace)
// that sees the system calls which change files, the write points, and
// kills the run (SIGKILL) at a chosen one: before the call, or inside a
// write once only its first bytes reached the file, as a kill or a power
// loss inside a write spanning pages leaves it. A run can also be killed
// at a chosen system call of any kind (a random moment that every run
// reaches alike) or, untraced, after a time.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace crashtest {

// What a run starts.
struct Launch {
  std::string folder;                                            // the program's current directory
  std::string program;                                           // a file of the program folder ("fima.dat")
  std::vector<std::pair<std::string, std::string>> environment;  // more variables
  // When set, the child runs this in place of a program, and ends with the
  // status it returns.
  std::function<int()> body;
};

// The kinds of calls that change files.
enum CallKind : unsigned {
  kWriteCall = 1u << 0,       // write, pwrite64, writev, pwritev, pwritev2
  kTruncateCall = 1u << 1,    // truncate, ftruncate, fallocate
  kSyncCall = 1u << 2,        // fsync, fdatasync, sync_file_range, sync, syncfs
  kNameCall = 1u << 3,        // rename, link, symlink, unlink, mkdir, rmdir
  kModeCall = 1u << 4,        // chmod, fchmod, fchmodat
  kCreateCall = 1u << 5,      // creat; an open that creates or truncates
  kOpenForWriting = 1u << 6,  // an open for writing that neither creates nor truncates
  kCloseCall = 1u << 7,       // close
};
constexpr unsigned kFileChanges =
    kWriteCall | kTruncateCall | kSyncCall | kNameCall | kModeCall | kCreateCall | kOpenForWriting;

// Which calls count as write points.
struct PointFilter {
  std::string root;               // only calls on what lies inside this folder (and sync, which touches all)
  unsigned calls = kFileChanges;  // the kinds that count
  std::string fileName;           // when set, only calls on files of this name
  bool recordData = false;        // keep each write's bytes and where they go
};

struct WritePoint {
  CallKind kind = kWriteCall;
  std::string call;    // "write", "rename", "fsync", ...
  std::string path;    // what it touches (a rename: its first path)
  uint64_t bytes = 0;  // a write's length; 0 for other calls and a writev
  // With `recordData`: a write's bytes and its offset (-1 where it writes at
  // the file's position), or the length a truncation cuts the file to.
  int64_t offset = -1;
  std::vector<uint8_t> data;
};

struct KillAt {
  int point = -1;     // the write point (from 0) to kill at; -1: none
  long syscall = -1;  // or the system call entry (from 0, of any kind) to kill before
  // At a write of known length, with `keep` >= 0: only its first `keep`
  // bytes (all of them, if it has fewer) reach the file, then the run is
  // killed as the call returns. Otherwise the run is killed before the call.
  int64_t keep = -1;
  // With `refuseFrom` >= 0, no kill: from that write point on, every write
  // point fails (EIO) without touching anything, as a device that starts
  // refusing writes.
  int refuseFrom = -1;
};

struct TracedRun {
  int status = -1;                 // exit status; 128 + signal when killed; -1 when it could not start
  bool traced = true;              // false where the system lets no program be traced
  bool killed = false;             // killed at the asked point
  int refused = 0;                 // write points refused
  long syscalls = 0;               // system call entries seen
  std::vector<WritePoint> points;  // every write point seen, in order, up to the kill
};

// With no kill, the whole run: its write points, as a clean run makes them.
// A test skips with `kNoTracing` where `traced` comes back false.
constexpr const char* kNoTracing = "this system lets no program be traced (ptrace)";
TracedRun RunTraced(const Launch& launch, const PointFilter& filter, const KillAt& kill = {});

struct UntracedRun {
  int status = -1;        // as above
  bool killed = false;    // killed while it still ran
  long microseconds = 0;  // from the start to its end
};

// Untraced, to its end, or killed `killAfter` microseconds after its start.
UntracedRun RunUntraced(const Launch& launch, long killAfter = -1);

// A count asked for in the environment: the variable's value when it is a
// positive number, else `fallback`.
int CountFromEnvironment(const char* variable, int fallback);

}  // namespace crashtest
