// What a child run costs: a headless machine is made here, as acctmain makes
// one, and children are started on it one after another and waited for:
// /bin/true (the cost of any process), a child of the platform that only
// attaches and ends, and vobk.dat in an empty folder (it stops at once on the
// missing GLBFILE). Prints milliseconds a run and the ratio to /bin/true.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/machine.h"

extern char** environ;

namespace {

constexpr int kRuns = 300;

double MeanRun_ms(const std::string& program) {
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  double total_ms = 0;
  int failed = 0;
  for (int run = -5; run < kRuns; ++run) {  // five to warm the caches
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, environ) != 0) {
      ++failed;
      continue;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (run >= 0)
      total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  }
  posix_spawn_file_actions_destroy(&quiet);
  if (failed) std::printf("  (%s could not be started %d times)\n", program.c_str(), failed);
  return total_ms / kRuns;
}

}  // namespace

int main() {
  setenv("ORVANTA_FRONTEND", "headless", 1);
  unsetenv("ORVANTA_SCRIPT");
  unsetenv(pc::kMachineVariable);
  pc::Start("child_run_bench");
  char folder[] = "/tmp/orvanta-child-run-XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) return 1;
  const double base_ms = MeanRun_ms("/bin/true");
  std::printf("%-28s %7.3f ms a run\n", "/bin/true", base_ms);
  for (const std::string& program : {std::string(ORVANTA_IDLE_CHILD), std::string(ORVANTA_PROGRAM_DIR "/vobk.dat")}) {
    if (access(program.c_str(), X_OK) != 0) {
      std::printf("%-28s not built\n", program.c_str());
      continue;
    }
    const double run_ms = MeanRun_ms(program);
    const std::string name = program.substr(program.rfind('/') + 1);
    std::printf("%-28s %7.3f ms a run, %5.1f x /bin/true, %6.3f ms above it\n", name.c_str(), run_ms,
                run_ms / base_ms, run_ms - base_ms);
  }
  (void)!chdir("/");
  rmdir(folder);
  return 0;
}
