#include "tests/crash/killed_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/support/program_run.h"

namespace crashtest {

namespace {

constexpr int kCannotTrace = 125;

// What the child does between fork and exec: the program's folder, its
// environment, standard streams on /dev/null; `traced` stops it for the tracer.
[[noreturn]] void StartChild(const Launch& launch, bool traced) {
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
  for (const auto& [name, value] : launch.environment) setenv(name.c_str(), value.c_str(), 1);
  std::string file = fixture::ProgramFile(launch.program);
  if (traced) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kCannotTrace);
    raise(SIGSTOP);
  }
  execl(file.c_str(), file.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

bool IsWriteCall(long number) {
  return number == SYS_write || number == SYS_pwrite64;
}

// The calls after which the disk may hold something new.
bool ChangesFiles(const user_regs_struct& regs) {
  const long number = static_cast<long>(regs.orig_rax);
  switch (number) {
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2:
      return regs.rdi > 2;  // not the standard streams
    case SYS_rename:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_link:
    case SYS_linkat:
    case SYS_symlink:
    case SYS_symlinkat:
    case SYS_unlink:
    case SYS_unlinkat:
    case SYS_mkdir:
    case SYS_mkdirat:
    case SYS_rmdir:
    case SYS_truncate:
    case SYS_ftruncate:
    case SYS_fallocate:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_sync_file_range:
    case SYS_sync:
    case SYS_syncfs:
    case SYS_fchmod:
    case SYS_chmod:
    case SYS_fchmodat:
      return true;
    case SYS_open:
    case SYS_creat:
      return number == SYS_creat || (regs.rsi & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC));
    case SYS_openat:
      return regs.rdx & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC);
    default:
      return false;
  }
}

// A text of the traced program's memory (a path argument).
std::string TraceeString(pid_t pid, unsigned long long address) {
  std::string text;
  for (int word = 0; word < 64; ++word) {
    errno = 0;
    long bytes = ptrace(PTRACE_PEEKDATA, pid, reinterpret_cast<void*>(address + word * sizeof(long)), nullptr);
    if (errno != 0) break;
    for (std::size_t i = 0; i < sizeof(long); ++i) {
      char c = static_cast<char>((bytes >> (8 * i)) & 0xFF);
      if (c == 0) return text;
      text.push_back(c);
    }
  }
  return text;
}

std::string DescriptorTarget(pid_t pid, unsigned long long fd) {
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/%d/fd/%llu", static_cast<int>(pid), fd);
  ssize_t size = readlink(link, target, sizeof target - 1);
  return size > 0 ? std::string(target, static_cast<std::size_t>(size)) : std::string();
}

// The machine's own shared memory (made, sized, and cleared of what killed
// runs left) is no file of the program's: its calls come and go with the
// runs before, so they are not counted.
bool OnMachineMemory(pid_t pid, const user_regs_struct& regs) {
  std::string path;
  switch (static_cast<long>(regs.orig_rax)) {
    case SYS_unlink:
    case SYS_open:
    case SYS_creat:
    case SYS_truncate:
      path = TraceeString(pid, regs.rdi);
      break;
    case SYS_unlinkat:
    case SYS_openat:
      path = TraceeString(pid, regs.rsi);
      break;
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2:
    case SYS_ftruncate:
    case SYS_fallocate:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_fchmod:
      path = DescriptorTarget(pid, regs.rdi);
      break;
    default:
      return false;
  }
  return path.rfind("/dev/shm/", 0) == 0;
}

void Reap(pid_t pid, int& status) {
  while (waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) return;
  }
}

// Traces one run. With `census` it records every changing call and lets the
// run end; otherwise it kills at (call, bytes). Returns whether it killed.
bool Trace(const Launch& launch, Census* census, int call, long bytes) {
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) StartChild(launch, true);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotTrace && census) census->traced = false;
    Reap(pid, status);
    return false;
  }
  if (ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
    // Not traced (a sandbox that forbids it): nothing to count or kill.
    kill(pid, SIGKILL);
    Reap(pid, status);
    if (census) census->traced = false;
    return false;
  }
  bool inCall = false, killAtExit = false;
  int changing = 0;
  int deliver = 0;
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, pid, nullptr, deliver) != 0) break;
    deliver = 0;
    if (waitpid(pid, &status, 0) != pid) break;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      if (census) census->status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return false;
    }
    if (!WIFSTOPPED(status)) continue;
    const int signal = WSTOPSIG(status);
    if (signal != (SIGTRAP | 0x80)) {
      // The exec's own trap is the tracer's; every other signal goes on.
      deliver = signal == SIGTRAP ? 0 : signal;
      continue;
    }
    inCall = !inCall;
    user_regs_struct regs;
    if (ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0) break;
    if (!inCall) {
      if (killAtExit) {
        kill(pid, SIGKILL);
        Reap(pid, status);
        return true;
      }
      continue;
    }
    if (!ChangesFiles(regs) || OnMachineMemory(pid, regs)) continue;
    const bool isWrite = IsWriteCall(static_cast<long>(regs.orig_rax));
    if (census) {
      census->writeSizes.push_back(isWrite ? static_cast<long>(regs.rdx) : -1);
      continue;
    }
    if (changing++ != call) continue;
    if (bytes < 0 || !isWrite) {
      kill(pid, SIGKILL);
      Reap(pid, status);
      return true;
    }
    // Only the first bytes of the buffer reach the file, then the kill.
    regs.rdx = static_cast<unsigned long long>(bytes);
    ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
    killAtExit = true;
  }
  kill(pid, SIGKILL);
  Reap(pid, status);
  return false;
}

}  // namespace

Census CountWritePoints(const Launch& launch) {
  Census census;
  Trace(launch, &census, -1, -1);
  return census;
}

bool RunKilledAt(const Launch& launch, int call, long bytes) { return Trace(launch, nullptr, call, bytes); }

bool RunKilledAfter(const Launch& launch, long microseconds) {
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) StartChild(launch, false);
  std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
  kill(pid, SIGKILL);
  int status = 0;
  Reap(pid, status);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

long TimeOneRun(const Launch& launch) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return 0;
  if (pid == 0) StartChild(launch, false);
  int status = 0;
  Reap(pid, status);
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

bool LongRun() {
  const char* value = std::getenv("ORVANTA_CRASH_LONG");
  return value && *value && std::string(value) != "0";
}

}  // namespace crashtest
