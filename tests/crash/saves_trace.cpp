/*
 * Runs a function in a forked child under ptrace, lists the calls that change something inside a
 * root folder, and can end the run with SIGKILL at a chosen one. RunTraced stops the child at
 * system call entries; there PointOf looks up the call's arguments through ShapeOf and turns them
 * into a path from the child's memory and /proc. This happens before the call runs, so a
 * descriptor about to be closed or a file about to be renamed can still be looked up. ProgramBody
 * supplies a function that becomes another program. Argument registers are those of x86-64.
 */
#include "tests/crash/saves_trace.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>

#include "tests/support/program_run.h"

namespace crash {

namespace {

// What a call does, and where its path or descriptor arguments are.
struct CallShape {
  const char* call;
  int fdArg = -1;     // a descriptor argument
  int pathArg = -1;   // a path argument, relative to `dirArg` (-1: the current folder)
  int dirArg = -1;
  int pathArg2 = -1;  // a rename's second path, relative to `dirArg2`
  int dirArg2 = -1;
  int flagsArg = -1;  // an open: counts only when it creates or truncates
  bool sized = false; // a plain write with its length in the third argument
};

// Variants of a call share one name, so openat is recorded as "open" and pwrite64 as "write". A
// number not listed gives false and never becomes a write point, which also leaves it out of the
// numbering that KillAt::point uses.
bool ShapeOf(uint64_t nr, CallShape& shape) {
  switch (nr) {
    case SYS_write: shape = {"write", 0, -1, -1, -1, -1, -1, true}; return true;
    case SYS_pwrite64: shape = {"write", 0, -1, -1, -1, -1, -1, true}; return true;
    // Not `sized`: the third argument here counts buffers, not bytes, so these calls cannot be cut
    // and are killed before they run.
    case SYS_writev: case SYS_pwritev: case SYS_pwritev2: shape = {"write", 0}; return true;
    case SYS_close: shape = {"close", 0}; return true;
    case SYS_fsync: shape = {"fsync", 0}; return true;
    case SYS_fdatasync: shape = {"fdatasync", 0}; return true;
    case SYS_ftruncate: shape = {"ftruncate", 0}; return true;
    case SYS_fallocate: shape = {"fallocate", 0}; return true;
    case SYS_fchmod: shape = {"fchmod", 0}; return true;
    case SYS_truncate: shape = {"truncate", -1, 0}; return true;
    case SYS_chmod: shape = {"chmod", -1, 0}; return true;
    case SYS_unlink: shape = {"unlink", -1, 0}; return true;
    case SYS_rmdir: shape = {"rmdir", -1, 0}; return true;
    case SYS_mkdir: shape = {"mkdir", -1, 0}; return true;
    case SYS_creat: shape = {"creat", -1, 0}; return true;
    case SYS_open: shape = {"open", -1, 0, -1, -1, -1, 1}; return true;
    case SYS_openat: shape = {"open", -1, 1, 0, -1, -1, 2}; return true;
    case SYS_unlinkat: shape = {"unlink", -1, 1, 0}; return true;
    case SYS_mkdirat: shape = {"mkdir", -1, 1, 0}; return true;
    case SYS_fchmodat: shape = {"chmod", -1, 1, 0}; return true;
    case SYS_rename: shape = {"rename", -1, 0, -1, 1, -1}; return true;
    // The arguments are old folder 0, old path 1, new folder 2, new path 3, hence the pairs 1, 0
    // and 3, 2.
    case SYS_renameat: case SYS_renameat2: shape = {"rename", -1, 1, 0, 3, 2}; return true;
    default: return false;
  }
}

std::string ReadLink(const std::string& link) {
  char buffer[PATH_MAX];
  ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::string ReadTraceeText(pid_t tid, uint64_t address) {
  std::string text;
  while (text.size() < PATH_MAX) {
    // The word itself is the return value, and -1 is a valid word, so only errno tells a failed
    // read. Text read before a failure is kept.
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

std::string FolderOf(pid_t tid, int64_t dirFd) {
  if (dirFd == AT_FDCWD) return ReadLink("/proc/" + std::to_string(tid) + "/cwd");
  return ReadLink("/proc/" + std::to_string(tid) + "/fd/" + std::to_string(dirFd));
}

std::string PathArg(pid_t tid, const uint64_t* args, int pathArg, int dirArg) {
  std::string path = ReadTraceeText(tid, args[pathArg]);
  if (!path.empty() && path[0] == '/') return path;
  // Cut to 32 bits because a descriptor is an int: AT_FDCWD is negative and must keep its sign to
  // be recognised in FolderOf.
  int64_t dirFd = dirArg < 0 ? AT_FDCWD : static_cast<int32_t>(args[dirArg]);
  return FolderOf(tid, dirFd) + "/" + path;
}

// The added slash keeps a sibling out: with root "/tmp/a", "/tmp/a/x" is inside and "/tmp/ab" is
// not.
bool Inside(const std::string& path, const std::string& root) {
  return path == root || path.rfind(root + "/", 0) == 0;
}

// The write point a call entry makes, if it touches something inside `root`.
bool PointOf(pid_t tid, uint64_t nr, const uint64_t* args, const std::string& root, WritePoint& point) {
  CallShape shape;
  if (!ShapeOf(nr, shape)) return false;
  if (shape.flagsArg >= 0 && !(args[shape.flagsArg] & (O_CREAT | O_TRUNC))) return false;
  // A length of 0 marks a call that cannot be cut; RunTraced then kills at its entry whatever
  // `cut` says.
  point = {shape.call, {}, shape.sized ? args[2] : 0};
  if (shape.fdArg >= 0) {
    point.path = FolderOf(tid, static_cast<int32_t>(args[shape.fdArg]));
    return Inside(point.path, root);
  }
  point.path = PathArg(tid, args, shape.pathArg, shape.dirArg);
  if (Inside(point.path, root)) return true;
  // A rename into the root from elsewhere counts too, though the point keeps the first path.
  return shape.pathArg2 >= 0 && Inside(PathArg(tid, args, shape.pathArg2, shape.dirArg2), root);
}

// A run ended by SIGKILL (9) gives 137.
int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

}  // namespace

TracedRun RunTraced(const std::function<int()>& body, const std::string& rootFolder, const KillAt& kill) {
  TracedRun run;
  char resolved[PATH_MAX];
  // Links in /proc give resolved paths, so a root reached through a symbolic link would otherwise
  // match none of them.
  const std::string root = realpath(rootFolder.c_str(), resolved) ? resolved : rootFolder;
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    // Holds the child until the parent has set its options, so that `body` makes no call unseen.
    raise(SIGSTOP);
    _exit(body());
  }
  int waitStatus = 0;
  if (waitpid(pid, &waitStatus, 0) != pid || !WIFSTOPPED(waitStatus)) return run;
  // TRACESYSGOOD sets bit 0x80 in the signal of system call stops, which tells them from a real
  // SIGTRAP. The clone and fork options attach new threads and processes too, and EXITKILL ends
  // the tracees if the tracer dies.
  long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC | PTRACE_O_TRACECLONE |
                 PTRACE_O_TRACEFORK | PTRACE_O_TRACEVFORK;
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(options));
  std::set<pid_t> tracees{pid};
  ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
  int seen = 0;
  pid_t cutTid = -1;  // a thread let through a cut write, killed as it returns
  auto killAll = [&] {
    // Nothing is resumed after this; the loop goes on only to collect the deaths and empty
    // `tracees`.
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
    // A new thread or process is first met here, when it reports its own stop.
    tracees.insert(tid);
    int signal = WSTOPSIG(waitStatus);
    int deliver = 0;
    if (signal == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info info{};
      ptrace(PTRACE_GET_SYSCALL_INFO, tid, reinterpret_cast<void*>(sizeof info), &info);
      if (info.op == PTRACE_SYSCALL_INFO_EXIT && tid == cutTid) {
        killAll();
        continue;
      }
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY && !run.killed) {
        // Counted from 0 before the comparison, so the default of -1 matches no entry.
        if (run.syscalls++ == kill.syscall) {
          killAll();
          continue;
        }
        WritePoint point;
        if (PointOf(tid, info.entry.nr, reinterpret_cast<const uint64_t*>(info.entry.args), root, point)) {
          run.points.push_back(point);
          if (seen++ == kill.point) {
            if (kill.cut == 0 || kill.cut >= point.bytes) {
              killAll();
              continue;
            }
            user_regs_struct regs;
            ptrace(PTRACE_GETREGS, tid, nullptr, &regs);
            // rdx holds the length of write and pwrite64. The kernel then writes only that many
            // bytes, and the kill at the call's exit comes before the program can see the short
            // count and write the rest.
            regs.rdx = kill.cut;
            ptrace(PTRACE_SETREGS, tid, nullptr, &regs);
            cutTid = tid;
          }
        }
      }
    } else if (waitStatus >> 16 == 0 && signal != SIGSTOP && signal != SIGTRAP) {
      deliver = signal;  // the program's own signals go through
    }
    ptrace(PTRACE_SYSCALL, tid, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
  }
  return run;
}

std::function<int()> ProgramBody(const std::string& folder, const std::string& program,
                                 const std::vector<std::pair<std::string, std::string>>& environment) {
  std::string file = fixture::ProgramFile(program);
  return [folder, file, environment] {
    int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      dup2(devNull, 0);
      dup2(devNull, 1);
      dup2(devNull, 2);
    }
    if (chdir(folder.c_str()) != 0) return 126;
    unsetenv("ORVANTA_MACHINE");
    unsetenv("ORVANTA_SCRIPT");
    setenv("ORVANTA_FRONTEND", "headless", 1);
    // The leak checker cannot run under a tracer: in a sanitizer build it
    // would end every traced program with status 1.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // An inherited "a=1" becomes "a=1:detect_leaks=0"; an unset or empty value gets no leading
    // colon.
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0").c_str(), 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    // Returns only on failure, so 127 means the program did not start, as 126 means its folder
    // could not be entered.
    execl(file.c_str(), file.c_str(), static_cast<char*>(nullptr));
    return 127;
  };
}

}  // namespace crash
