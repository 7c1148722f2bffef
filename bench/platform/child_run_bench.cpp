// What a child run costs: a headless machine is made here, as acctmain makes
// one, and children are started on it one after another and waited for:
// /bin/true (the cost of any process), a child of the platform that only
// attaches and ends, and vobk.dat in an empty folder, where it stops at its
// first step, opening the exchange file ("prsc" is missing: "Error 020",
// status 1), before it reads GLBFILE. Prints each program it runs (path and
// size), checks that every run ended as that program ends (the status, and
// vobk's message once), then milliseconds a run and the ratio to /bin/true.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/machine.h"

extern char** environ;

namespace {

constexpr int kRuns = 300;

// One run, its output into `output` (or /dev/null); the exit status, -1 when
// it could not be started or did not end by itself.
int RunOnce(const std::string& program, const char* output) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The mean of kRuns runs (after five to warm the caches); counts the runs
// that did not end with `expected`.
double MeanRun_ms(const std::string& program, int expected, int& wrong) {
  double total_ms = 0;
  wrong = 0;
  for (int run = -5; run < kRuns; ++run) {
    const auto started = std::chrono::steady_clock::now();
    const int status = RunOnce(program, "/dev/null");
    if (run < 0) continue;
    total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    wrong += status != expected;
  }
  return total_ms / kRuns;
}

struct Child {
  std::string path;
  int status;           // how it ends here
  const char* message;  // what it writes on its standard output, or nullptr
};

}  // namespace

int main() {
  setenv("ORVANTA_FRONTEND", "headless", 1);
  unsetenv("ORVANTA_SCRIPT");
  unsetenv(pc::kMachineVariable);
  pc::Start("child_run_bench");
  char folder[] = "/tmp/orvanta-child-run-XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) return 1;
  const Child children[] = {
      {"/bin/true", 0, nullptr}, {ORVANTA_IDLE_CHILD, 0, nullptr}, {ORVANTA_PROGRAM_DIR "/vobk.dat", 1, "Error 020"}};
  double base_ms = 0;
  for (const Child& child : children) {
    const std::string name = child.path.substr(child.path.rfind('/') + 1);
    struct stat st {};
    if (stat(child.path.c_str(), &st) != 0 || access(child.path.c_str(), X_OK) != 0) {
      std::printf("%-12s %s not built\n", name.c_str(), child.path.c_str());
      continue;
    }
    std::printf("%-12s %s (%lld bytes), in the empty folder %s\n", name.c_str(), child.path.c_str(),
                static_cast<long long>(st.st_size), folder);
    // Once with its output kept: it ends as it should, saying what it should.
    const std::string outputFile = std::string(folder) + "/output";
    const int status = RunOnce(child.path, outputFile.c_str());
    std::ifstream in(outputFile);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(outputFile.c_str());
    const bool said = child.message ? output == child.message : output.empty();
    std::printf("             ends with status %d%s%s\n", status,
                output.empty() ? "" : (", saying \"" + output + "\"").c_str(),
                status == child.status && said ? "" : "   WRONG");
    int wrong = 0;
    const double run_ms = MeanRun_ms(child.path, child.status, wrong);
    if (base_ms == 0) {
      base_ms = run_ms;
      std::printf("             %7.3f ms a run", run_ms);
    } else {
      std::printf("             %7.3f ms a run, %5.1f x /bin/true, %6.3f ms above it", run_ms, run_ms / base_ms,
                  run_ms - base_ms);
    }
    if (wrong) std::printf("   WRONG: %d runs did not end with status %d", wrong, child.status);
    std::printf("\n");
  }
  (void)!chdir("/");
  rmdir(folder);
  return 0;
}
