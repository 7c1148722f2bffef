// Child processes: fork and exec with an argument vector; the exec's failure
// travels back through a close-on-exec pipe, so a program that cannot start is
// told apart from one that ran and failed.
#include "platform/dos_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/machine.h"

namespace dos {
namespace {

// The process group of the run's children as the machine keeps it, when it
// still has a member; 0 for none (the next child starts one).
pid_t LiveChildGroup() {
  pc::Machine* m = pc::Attached();
  if (m == nullptr) return 0;
  pc::MachineLock lock;
  const pid_t group = m->childGroup;
  if (group <= 0 || group == getpgrp()) return 0;
  return kill(-group, 0) == 0 || errno == EPERM ? group : 0;
}

void KeepChildGroup(pid_t child) {
  pc::Machine* m = pc::Attached();
  const pid_t group = getpgid(child);
  if (m == nullptr || group <= 0 || group == getpgrp()) return;
  pc::MachineLock lock;
  m->childGroup = group;
}

}  // namespace

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = EACCES;
    return false;
  }
  return access(path.c_str(), X_OK) == 0;
}

std::string FindHostCommand(const std::string& name) {
  if (name.empty()) {
    errno = ENOENT;
    return {};
  }
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty PATH entry is the working folder.
    std::string candidate = (end > start ? folders.substr(start, end - start) : std::string(".")) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  errno = ENOENT;
  return {};
}

pid_t StartProcess(const std::string& file, const std::vector<std::string>& argv, int stdinFd, int stdoutFd,
                   int stderrFd) {
  if (!IsExecutableFile(file)) return -1;
  // Everything the child needs is built before the fork: after it, only
  // async-signal-safe calls.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  if (args.empty()) args.push_back(const_cast<char*>(file.c_str()));
  args.push_back(nullptr);

  // Every child of the run goes into one process group of its own, which
  // the run's end signals whole; the first program stays in the group it was
  // started in (the terminal's).
  const pid_t group = LiveChildGroup();
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return -1;
  pid_t pid = fork();
  if (pid < 0) {
    int error = errno;
    close(report[0]);
    close(report[1]);
    errno = error;
    return -1;
  }
  if (pid == 0) {
    if (setpgid(0, group) != 0) setpgid(0, 0);  // the group ended meanwhile
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Only a failure gets past the exec: its errno goes back to the parent.
    if ((stdinFd < 0 || dup2(stdinFd, 0) >= 0) && (stdoutFd < 0 || dup2(stdoutFd, 1) >= 0) &&
        (stderrFd < 0 || dup2(stderrFd, 2) >= 0))
      execv(file.c_str(), args.data());
    int error = errno;
    (void)!write(report[1], &error, sizeof(error));
    _exit(127);
  }
  // The same from this side, so the group is set before the child runs
  // (an exec'd child refuses it, having set it itself).
  if (setpgid(pid, group) != 0 && group != 0) setpgid(pid, pid);
  close(report[1]);
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof(error));
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof(error))) {
    WaitProcess(pid);
    errno = error;
    return -1;
  }
  KeepChildGroup(pid);
  return pid;
}

int WaitProcess(pid_t pid) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace dos
