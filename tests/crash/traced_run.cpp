/*
 * Starts a child process and either steps it through its system calls with ptrace or leaves it
 * untraced, with an optional timed SIGKILL. In a traced run the child stops itself before its real
 * work, the tracer sets its options, and one loop then handles the stops of its threads and
 * descendants. At a system call entry PointOf looks the call up in ShapeOf, resolves its
 * descriptor or path and tests it against the filter. An accepted call is recorded, then let
 * through, cut short, refused or made the moment of the kill. The register work is for x86-64.
 */
#include "tests/crash/traced_run.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <set>

#include "tests/support/program_run.h"

namespace crashtest {

namespace {

// Exit status of a child whose PTRACE_TRACEME was refused. RunTraced looks for it only at the
// first wait, so a program that later exits with 125 itself is not mistaken for it.
constexpr int kCannotTrace = 125;

// What a call does, and where its path or descriptor arguments are.
struct CallShape {
  CallKind kind;
  const char* call;
  int fdArg = -1;    // a descriptor argument
  int pathArg = -1;  // a path argument, relative to `dirArg` (-1: the current folder)
  int dirArg = -1;
  int pathArg2 = -1;  // a second path (a rename's, a link's), relative to `dirArg2`
  int dirArg2 = -1;
  int flagsArg = -1;   // an open's flags: what it is depends on them
  bool sized = false;  // a plain write, its buffer in the second argument and its length in the third
};

bool ShapeOf(uint64_t nr, CallShape& shape) {
  switch (nr) {
    case SYS_write: shape = {kWriteCall, "write", 0, -1, -1, -1, -1, -1, true}; return true;
    case SYS_pwrite64: shape = {kWriteCall, "write", 0, -1, -1, -1, -1, -1, true}; return true;
    // The vector writes leave `sized` false, so their length is reported as 0 and a kill with
    // `keep` at one of them comes before the call.
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2: shape = {kWriteCall, "write", 0}; return true;
    case SYS_ftruncate: shape = {kTruncateCall, "ftruncate", 0}; return true;
    case SYS_fallocate: shape = {kTruncateCall, "fallocate", 0}; return true;
    case SYS_truncate: shape = {kTruncateCall, "truncate", -1, 0}; return true;
    case SYS_fsync: shape = {kSyncCall, "fsync", 0}; return true;
    case SYS_fdatasync: shape = {kSyncCall, "fdatasync", 0}; return true;
    case SYS_sync_file_range: shape = {kSyncCall, "sync_file_range", 0}; return true;
    case SYS_syncfs: shape = {kSyncCall, "syncfs", 0}; return true;
    case SYS_sync: shape = {kSyncCall, "sync"}; return true;
    case SYS_rename: shape = {kNameCall, "rename", -1, 0, -1, 1, -1}; return true;
    case SYS_renameat:
    case SYS_renameat2: shape = {kNameCall, "rename", -1, 1, 0, 3, 2}; return true;
    case SYS_link: shape = {kNameCall, "link", -1, 0, -1, 1, -1}; return true;
    case SYS_linkat: shape = {kNameCall, "link", -1, 1, 0, 3, 2}; return true;
    // The first argument is only the text the link will hold; the name that appears in the folder
    // is the second.
    case SYS_symlink: shape = {kNameCall, "symlink", -1, 1}; return true;
    case SYS_symlinkat: shape = {kNameCall, "symlink", -1, 2, 1}; return true;
    case SYS_unlink: shape = {kNameCall, "unlink", -1, 0}; return true;
    case SYS_unlinkat: shape = {kNameCall, "unlink", -1, 1, 0}; return true;
    case SYS_mkdir: shape = {kNameCall, "mkdir", -1, 0}; return true;
    case SYS_mkdirat: shape = {kNameCall, "mkdir", -1, 1, 0}; return true;
    case SYS_rmdir: shape = {kNameCall, "rmdir", -1, 0}; return true;
    case SYS_chmod: shape = {kModeCall, "chmod", -1, 0}; return true;
    case SYS_fchmod: shape = {kModeCall, "fchmod", 0}; return true;
    case SYS_fchmodat: shape = {kModeCall, "chmod", -1, 1, 0}; return true;
    case SYS_creat: shape = {kCreateCall, "creat", -1, 0}; return true;
    case SYS_open: shape = {kCreateCall, "open", -1, 0, -1, -1, -1, 1}; return true;
    case SYS_openat: shape = {kCreateCall, "open", -1, 1, 0, -1, -1, 2}; return true;
    case SYS_close: shape = {kCloseCall, "close", 0}; return true;
    default: return false;
  }
}

// An open is a create when it may create or truncate, one for writing when
// it only may write; one for reading changes nothing.
bool OpenKind(uint64_t flags, CallKind& kind) {
  // O_RDONLY is 0, so reading shows only as the absence of the other flags. Create is tested
  // first: O_WRONLY | O_CREAT counts as a create.
  if (flags & (O_CREAT | O_TRUNC)) kind = kCreateCall;
  else if (flags & (O_WRONLY | O_RDWR)) kind = kOpenForWriting;
  else return false;
  return true;
}

std::string ReadLink(const std::string& link) {
  char buffer[PATH_MAX];
  ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::string ReadTraceeText(pid_t tid, uint64_t address) {
  std::string text;
  while (text.size() < PATH_MAX) {
    // PEEKDATA returns the word itself, and -1 can be real data, so only errno tells a failure.
    errno = 0;
    long word = ptrace(PTRACE_PEEKDATA, tid, reinterpret_cast<void*>(address + text.size()), nullptr);
    if (errno != 0) break;
    const char* bytes = reinterpret_cast<const char*>(&word);
    for (std::size_t i = 0; i < sizeof word; ++i) {
      if (bytes[i] == 0) return text;
      text.push_back(bytes[i]);
    }
  }
  return text;
}

std::vector<uint8_t> ReadTraceeBytes(pid_t tid, uint64_t address, std::size_t size) {
  std::vector<uint8_t> bytes(size);
  iovec local{bytes.data(), size};
  iovec remote{reinterpret_cast<void*>(address), size};
  ssize_t got = size == 0 ? 0 : process_vm_readv(tid, &local, 1, &remote, 1, 0);
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
}

std::string FolderOf(pid_t tid, int64_t dirFd) {
  if (dirFd == AT_FDCWD) return ReadLink("/proc/" + std::to_string(tid) + "/cwd");
  return ReadLink("/proc/" + std::to_string(tid) + "/fd/" + std::to_string(dirFd));
}

std::string PathArg(pid_t tid, const uint64_t* args, int pathArg, int dirArg) {
  std::string path = ReadTraceeText(tid, args[pathArg]);
  if (!path.empty() && path[0] == '/') return path;
  // A descriptor is 32 bits wide in its 64-bit register; the cast restores the sign, so that
  // AT_FDCWD (-100) is recognised whatever the upper half holds.
  int64_t dirFd = dirArg < 0 ? AT_FDCWD : static_cast<int32_t>(args[dirArg]);
  return FolderOf(tid, dirFd) + "/" + path;
}

// The slash keeps sibling folders apart: with root /t/a, /t/a/x is inside and /t/ab is not.
bool Inside(const std::string& path, const std::string& root) { return path == root || path.rfind(root + "/", 0) == 0; }

// A path the filter takes: inside the root, and of the asked name.
bool Wanted(const std::string& path, const PointFilter& filter, const std::string& root) {
  if (!Inside(path, root)) return false;
  return filter.fileName.empty() || path.substr(path.rfind('/') + 1) == filter.fileName;
}

// The write point a call entry makes, if the filter takes it.
bool PointOf(pid_t tid, uint64_t nr, const uint64_t* args, const PointFilter& filter, const std::string& root,
             WritePoint& point) {
  CallShape shape;
  if (!ShapeOf(nr, shape)) return false;
  if (shape.flagsArg >= 0 && !OpenKind(args[shape.flagsArg], shape.kind)) return false;
  if (!(filter.calls & shape.kind)) return false;
  point = {shape.kind, shape.call, {}, shape.sized ? args[2] : 0, -1, {}};
  if (shape.fdArg >= 0) {
    point.path = FolderOf(tid, static_cast<int32_t>(args[shape.fdArg]));
    if (!Wanted(point.path, filter, root)) return false;
  } else if (shape.pathArg >= 0) {
    point.path = PathArg(tid, args, shape.pathArg, shape.dirArg);
    // A rename or link counts when either of its names is wanted, so moving a temporary file over
    // the named one is seen, though `path` shows the first name.
    if (!Wanted(point.path, filter, root) &&
        !(shape.pathArg2 >= 0 && Wanted(PathArg(tid, args, shape.pathArg2, shape.dirArg2), filter, root)))
      return false;
  } else if (!filter.fileName.empty()) {
    return false;  // sync: every file, none by name
  }
  if (filter.recordData) {
    if (shape.sized) point.data = ReadTraceeBytes(tid, args[1], static_cast<std::size_t>(args[2]));
    if (nr == SYS_pwrite64) point.offset = static_cast<int64_t>(args[3]);
    if (nr == SYS_ftruncate || nr == SYS_truncate) point.offset = static_cast<int64_t>(args[1]);
  }
  return true;
}

int StatusOf(int waitStatus) {
  // Exit 3 gives 3; death by SIGKILL (9) gives 128 + 9 = 137.
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

int Reap(pid_t pid) {
  int waitStatus = 0;
  for (;;) {
    if (waitpid(pid, &waitStatus, 0) != pid) return -1;
    if (WIFEXITED(waitStatus) || WIFSIGNALED(waitStatus)) return StatusOf(waitStatus);
  }
}

// The child's side of a run. A program gets its folder, a headless machine
// of its own and the standard streams on /dev/null, as acctmain starts it;
// `traced` stops it for the tracer first.
[[noreturn]] void StartChild(const Launch& launch, const std::string& file, const std::string& asanOptions,
                             bool traced) {
  if (launch.body == nullptr) {
    int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      dup2(devNull, 0);
      dup2(devNull, 1);
      dup2(devNull, 2);
    }
    if (chdir(launch.folder.c_str()) != 0) _exit(126);
    unsetenv("ORVANTA_MACHINE");
    unsetenv("ORVANTA_SCRIPT");
    setenv("ORVANTA_FRONTEND", "headless", 1);
    setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
    for (const auto& [name, value] : launch.environment) setenv(name.c_str(), value.c_str(), 1);
  }
  if (traced) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kCannotTrace);
    // The stop holds the child until RunTraced has set its options, so no system call of the
    // program or body runs uncounted.
    raise(SIGSTOP);
  }
  if (launch.body != nullptr) _exit(launch.body());
  execl(file.c_str(), file.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Forks the child of a launch; its pid, or -1.
pid_t Start(const Launch& launch, bool traced) {
  const std::string file = launch.body == nullptr ? fixture::ProgramFile(launch.program) : std::string();
  // The leak check at a sanitizer build's exit traces the program itself,
  // which a traced program cannot allow; a killed run leaks by design.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
  pid_t pid = fork();
  if (pid == 0) StartChild(launch, file, asanOptions, traced);
  return pid;
}

}  // namespace

TracedRun RunTraced(const Launch& launch, const PointFilter& filter, const KillAt& kill) {
  TracedRun run;
  char resolved[PATH_MAX];
  // The /proc links give resolved paths, so a root reached through a symbolic link must be
  // resolved as well, or descriptors would never match it.
  const std::string root = realpath(filter.root.c_str(), resolved) ? resolved : filter.root;
  pid_t pid = Start(launch, true);
  if (pid < 0) return run;
  int waitStatus = 0;
  // The first stop is expected to be the child's own SIGSTOP. An end in its place, such as 126 for
  // a missing folder, is reported as the run's status.
  if (waitpid(pid, &waitStatus, 0) != pid || !WIFSTOPPED(waitStatus)) {
    run.status = StatusOf(waitStatus);
    run.traced = run.status != kCannotTrace;
    return run;
  }
  // TRACESYSGOOD marks system call stops with 0x80, apart from real SIGTRAPs. EXITKILL ends the
  // child if the tracer dies. The clone, fork and vfork options attach new threads and children by
  // themselves, so their calls count too.
  long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC | PTRACE_O_TRACECLONE |
                 PTRACE_O_TRACEFORK | PTRACE_O_TRACEVFORK;
  if (ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(options)) != 0) {
    ::kill(pid, SIGKILL);
    Reap(pid);
    run.traced = false;
    return run;
  }
  std::set<pid_t> tracees{pid};
  ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
  int seen = 0;
  pid_t cutTid = -1;         // a thread let through a cut write, killed as it returns
  std::set<pid_t> refusing;  // threads in a refused call, answered EIO as it returns
  // Only sends the signals: the loop goes on until the exits are collected, and `killed` stops the
  // counting of calls that other threads still enter.
  auto killAll = [&] {
    for (pid_t tid : tracees) ::kill(tid, SIGKILL);
    run.killed = true;
  };
  while (!tracees.empty()) {
    pid_t tid = waitpid(-1, &waitStatus, __WALL);
    if (tid < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (WIFEXITED(waitStatus) || WIFSIGNALED(waitStatus)) {
      tracees.erase(tid);
      if (tid == pid) run.status = StatusOf(waitStatus);
      continue;
    }
    if (!WIFSTOPPED(waitStatus)) continue;
    tracees.insert(tid);
    int signal = WSTOPSIG(waitStatus);
    // 0 resumes without a signal. The SIGSTOP of a newly attached thread and the SIGTRAP of
    // tracing events are not passed on, as the tracing causes them and not the program.
    int deliver = 0;
    if (signal == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info info{};
      ptrace(PTRACE_GET_SYSCALL_INFO, tid, reinterpret_cast<void*>(sizeof info), &info);
      // The cut write has put its first bytes in the file; killing here means the program never
      // learns of the short count and cannot write the rest.
      if (info.op == PTRACE_SYSCALL_INFO_EXIT && tid == cutTid) {
        killAll();
        continue;
      }
      if (info.op == PTRACE_SYSCALL_INFO_EXIT && refusing.erase(tid)) {
        user_regs_struct regs;
        ptrace(PTRACE_GETREGS, tid, nullptr, &regs);
        regs.rax = static_cast<unsigned long long>(-EIO);
        ptrace(PTRACE_SETREGS, tid, nullptr, &regs);
      }
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY && !run.killed) {
        // Counts every entry, wanted or not. With `syscall` 0 the first one kills; the default -1
        // never equals the count.
        if (run.syscalls++ == kill.syscall) {
          killAll();
          continue;
        }
        WritePoint point;
        if (PointOf(tid, info.entry.nr, reinterpret_cast<const uint64_t*>(info.entry.args), filter, root, point)) {
          run.points.push_back(point);
          // `seen` goes up once per point in either branch: with `refuseFrom` set, the second test
          // stops before its own increment. With `refuseFrom` 2, points 0 and 1 pass and those
          // from 2 on fail.
          if (kill.refuseFrom >= 0 && seen++ >= kill.refuseFrom) {
            // The call is skipped (no such call) and answered as it returns.
            user_regs_struct regs;
            ptrace(PTRACE_GETREGS, tid, nullptr, &regs);
            regs.orig_rax = static_cast<unsigned long long>(-1);
            ptrace(PTRACE_SETREGS, tid, nullptr, &regs);
            refusing.insert(tid);
            ++run.refused;
          } else if (kill.refuseFrom < 0 && seen++ == kill.point) {
            if (kill.keep < 0 || point.bytes == 0) {
              killAll();
              continue;
            }
            // rdx is the third argument, the length. A write of 4096 with `keep` 1000 becomes one
            // of 1000; with `keep` 5000 it runs whole and is still followed by the kill.
            if (static_cast<uint64_t>(kill.keep) < point.bytes) {
              user_regs_struct regs;
              ptrace(PTRACE_GETREGS, tid, nullptr, &regs);
              regs.rdx = static_cast<unsigned long long>(kill.keep);
              ptrace(PTRACE_SETREGS, tid, nullptr, &regs);
            }
            cutTid = tid;
          }
        }
      }
    } else if (waitStatus >> 16 == 0 && signal != SIGSTOP && signal != SIGTRAP) {
      deliver = signal;  // the program's own signals go through
    }
    ptrace(PTRACE_SYSCALL, tid, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
  }
  // The tracer lost its tracees (it should not): none may run on untraced.
  for (pid_t tid : tracees) ::kill(tid, SIGKILL);
  for (pid_t tid : tracees) waitpid(tid, &waitStatus, __WALL);
  return run;
}

UntracedRun RunUntraced(const Launch& launch, long killAfter) {
  UntracedRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = Start(launch, false);
  if (pid < 0) return run;
  if (killAfter >= 0) {
    // 2500000 microseconds become 2 s and 500000000 ns, since tv_nsec must stay below a second.
    timespec delay{static_cast<time_t>(killAfter / 1000000), static_cast<long>(killAfter % 1000000) * 1000};
    // An interrupted nanosleep writes the time left back into `delay`, so the loop sleeps on for
    // the rest only.
    while (nanosleep(&delay, &delay) != 0) {}
    ::kill(pid, SIGKILL);
  }
  run.status = Reap(pid);
  // A child that ended before the signal stays a zombie with its own status, so it does not count
  // as killed.
  run.killed = killAfter >= 0 && run.status == 128 + SIGKILL;
  run.microseconds = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
  return run;
}

int CountFromEnvironment(const char* variable, int fallback) {
  const char* text = std::getenv(variable);
  // atoi gives 0 for text without a leading number, so abc, 0 and -3 all fall back, while 12x
  // counts as 12.
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : fallback;
}

}  // namespace crashtest
