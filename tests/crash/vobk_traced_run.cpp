/*
 * Forks the posting program and, when traced, steps it from one system call stop to the next,
 * recording each change it asks to make to the entries file. StartVobk is the child's half;
 * RunVobkTraced is the parent's, and can kill the child at a chosen write, while
 * RunVobkKilledAfter uses only a timer. The recorded writes can then be replayed on a copy of the
 * starting file, up to any byte, with WriteSequenceBytes giving the largest useful prefix.
 */
#include "tests/crash/vobk_traced_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tests/support/program_run.h"

namespace crashtest {

namespace {

// The child's side of a run: the folder, the machine and no terminal, as
// the test fixtures run the programs.
[[noreturn]] void StartVobk(const std::string& folder, bool traced) {
  const std::string program = fixture::ProgramFile("vobk.dat");
  int devNull = open("/dev/null", O_RDWR);
  if (devNull >= 0) {
    dup2(devNull, 0);
    dup2(devNull, 1);
    dup2(devNull, 2);
  }
  // Each failure has its own exit code: 126 for the folder, 125 for tracing, 127 for exec. _exit
  // keeps the forked child from running the parent's exit handlers or flushing its buffered output
  // twice.
  if (chdir(folder.c_str()) != 0) _exit(126);
  unsetenv("ORVANTA_MACHINE");
  unsetenv("ORVANTA_SCRIPT");
  setenv("ORVANTA_FRONTEND", "headless", 1);
  if (traced) {
    // The leak check of a sanitizer build traces the program's threads at
    // its end, which a traced program cannot allow.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    // Stops here so that the parent can set its trace options before exec.
    raise(SIGSTOP);
  }
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Exit code 3 gives 3; death by SIGKILL (9) gives 137.
int StatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Waits until the child has ended; its exit status.
int Reap(pid_t pid) {
  // A traced child may still report a stop before its death, so anything but an end is waited
  // past.
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, 0) != pid) return -1;
    if (WIFEXITED(status) || WIFSIGNALED(status)) return StatusOf(status);
  }
}

// Resolves the descriptor through /proc, so the program's open calls need not be followed. Only
// the last path component is compared; a target without a slash, such as a pipe, is no match.
bool IsEntriesFile(pid_t pid, uint64_t fd) {
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/%d/fd/%llu", static_cast<int>(pid), static_cast<unsigned long long>(fd));
  ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = 0;
  const char* name = std::strrchr(target, '/');
  return name && std::strcmp(name + 1, "ensif.dat") == 0;
}

// A partial read returns just the bytes obtained, a failed one an empty vector.
std::vector<uint8_t> ReadChildMemory(pid_t pid, uint64_t address, std::size_t size) {
  std::vector<uint8_t> bytes(size);
  iovec local{bytes.data(), size};
  iovec remote{reinterpret_cast<void*>(address), size};
  ssize_t got = size == 0 ? 0 : process_vm_readv(pid, &local, 1, &remote, 1, 0);
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
}

// Shortens the write the child is entering to `count` bytes.
bool SetWriteCount(pid_t pid, int64_t count) {
  user_regs_struct regs{};
  if (ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0) return false;
  // On x86-64 rdx carries the third argument, the byte count of a write. It must change at the
  // entry stop, before the kernel acts on it.
  regs.rdx = static_cast<unsigned long long>(count);
  return ptrace(PTRACE_SETREGS, pid, nullptr, &regs) == 0;
}

}  // namespace

bool TracingWorks(std::string& reason) {
  pid_t pid = fork();
  if (pid < 0) {
    reason = "fork failed";
    return false;
  }
  if (pid == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    raise(SIGSTOP);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A refused child exits with 125, while an allowed one is stopped by its SIGSTOP.
  if (WIFEXITED(status)) {
    reason = "ptrace is not allowed here";
    return false;
  }
  kill(pid, SIGKILL);
  Reap(pid);
  return true;
}

TracedRun RunVobkTraced(const std::string& folder, const KillPoint& killPoint) {
  TracedRun run;
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) StartVobk(folder, true);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
    run.status = StatusOf(status);
    return run;
  }
  // TRACESYSGOOD marks system call stops with 0x80, which tells them from a real SIGTRAP.
  // TRACEEXEC turns the exec trap into an event, so it is not handed on as a signal. EXITKILL ends
  // the child if the test process dies.
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC);
  int writes = 0;
  bool killAtExit = false;
  int pass = 0;  // a signal to hand on
  auto killNow = [&] {
    kill(pid, SIGKILL);
    run.killed = true;
    run.status = Reap(pid);
  };
  for (;;) {
    // Since pass starts at 0, the SIGSTOP from startup is swallowed here.
    ptrace(PTRACE_SYSCALL, pid, nullptr, pass);
    pass = 0;
    if (waitpid(pid, &status, 0) != pid) return run;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      run.status = StatusOf(status);
      return run;
    }
    const int sig = WSTOPSIG(status);
    if (sig != (SIGTRAP | 0x80)) {
      if (status >> 16 == 0) pass = sig;  // not a ptrace event: the program's own signal
      continue;
    }
    __ptrace_syscall_info info{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0) continue;
    if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
      if (killAtExit) {
        killNow();
        return run;
      }
      continue;
    }
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
    const uint64_t nr = info.entry.nr;
    const uint64_t* args = info.entry.args;
    if (nr != SYS_pwrite64 && nr != SYS_write && nr != SYS_ftruncate && nr != SYS_pwritev && nr != SYS_writev)
      continue;
    if (!IsEntriesFile(pid, args[0])) continue;
    EntriesWrite w;
    if (nr == SYS_ftruncate) {
      w.cut = true;
      w.offset = static_cast<int64_t>(args[1]);
    } else if (nr == SYS_pwrite64) {
      w.offset = static_cast<int64_t>(args[3]);
      w.bytes = ReadChildMemory(pid, args[1], static_cast<std::size_t>(args[2]));
    } else {
      w.offset = -1;  // a write whose place the tests cannot follow
    }
    run.writes.push_back(w);
    // Counts only changes to the entries file, so the index matches run.writes; -1 never matches.
    if (writes++ != killPoint.write) continue;
    const int64_t size = static_cast<int64_t>(w.bytes.size());
    if (w.cut || killPoint.keepBytes <= 0) {
      killNow();
      return run;
    }
    // To keep 25 of 100 bytes, the count becomes 25 and the kill waits for the exit stop, when
    // those bytes have been written. If the count cannot be changed, the child dies at entry, so
    // no more than asked for gets through.
    if (killPoint.keepBytes < size && !SetWriteCount(pid, killPoint.keepBytes)) {
      killNow();
      return run;
    }
    killAtExit = true;
  }
}

int RunVobkKilledAfter(const std::string& folder, int64_t delayMicroseconds) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) StartVobk(folder, false);
  timespec delay{static_cast<time_t>(delayMicroseconds / 1000000),
                 static_cast<long>(delayMicroseconds % 1000000) * 1000};
  // An interrupted sleep stores the time left in delay, and the loop sleeps on for that.
  while (nanosleep(&delay, &delay) != 0) {
  }
  // A program that ended earlier stays unreaped until Reap, so its pid cannot have been reused and
  // its own exit status is returned.
  kill(pid, SIGKILL);
  return Reap(pid);
}

int64_t WriteSequenceBytes(const std::vector<EntriesWrite>& writes) {
  int64_t total = 0;
  for (const EntriesWrite& w : writes) total += w.cut ? 1 : static_cast<int64_t>(w.bytes.size());
  return total;
}

// With prefix 5 and writes of 3 bytes, a cut and 4 bytes, the first is applied whole, the cut
// takes one, and a single byte of the last lands. Offsets must not be negative.
std::vector<uint8_t> ApplyWritePrefix(const std::vector<uint8_t>& start, const std::vector<EntriesWrite>& writes,
                                      int64_t prefix) {
  std::vector<uint8_t> file = start;
  for (const EntriesWrite& w : writes) {
    if (prefix <= 0) break;
    if (w.cut) {
      file.resize(static_cast<std::size_t>(w.offset));
      --prefix;
      continue;
    }
    const std::size_t n = static_cast<std::size_t>(std::min<int64_t>(prefix, static_cast<int64_t>(w.bytes.size())));
    const std::size_t at = static_cast<std::size_t>(w.offset);
    // A write past the end grows the file, filling the gap with zeros.
    if (file.size() < at + n) file.resize(at + n);
    std::copy(w.bytes.begin(), w.bytes.begin() + static_cast<std::ptrdiff_t>(n),
              file.begin() + static_cast<std::ptrdiff_t>(at));
    prefix -= static_cast<int64_t>(n);
  }
  return file;
}

}  // namespace crashtest
