/*
 * Sends a forked child's standard output through a pipe, reads it to the end and only then
 * collects the exit status, so a child with more output than the pipe holds cannot block for good.
 */
#include "tests/support/forked_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "tests/support/temp_folder.h"

namespace fixture {

ForkedRun RunForked(const std::function<void()>& code) {
  ForkedRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  // Text still buffered here would be copied by the fork and written again, into the pipe, by the
  // child's own flush.
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    dup2(out[1], 1);
    close(out[1]);
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    unsetenv("ORVANTA_MACHINE");
    UseHeadlessMachine();
    code();
    std::fflush(stdout);
    _exit(0);
  }
  // While the parent keeps a write end open, read never returns 0 and the loop below would not
  // end.
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return run;
  }
  char buffer[4096];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) != 0) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  run.status = WaitForExitStatus(pid);
  return run;
}

int WaitForExitStatus(int pid, long* peakRss_kb) {
  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
  if (peakRss_kb) *peakRss_kb = usage.ru_maxrss;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by SIGABRT (6) gives 134.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace fixture
