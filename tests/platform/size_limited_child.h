#pragma once
// Runs a piece of a test in a child process whose files may grow only to a
// given size, as on a full disk (the parent's limits stay as they are).
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dostest {

// The exit status `body()` gives in the child, or -1 when the child could not
// be started or did not exit normally.
template <typename Body>
int ExitStatusUnderFileSizeLimit(rlim_t bytes, Body body) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);  // an over-long write fails with EFBIG instead
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(body());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace dostest
