/*
 * Forks a child, points its input at /dev/null and its output and errors at two pipes, and gathers
 * both until they end or the deadline passes. The two public runners prepare the program, its
 * arguments and its environment, then hand Spawn a callback that execs inside the child. Spawn
 * alone does the pipes, the fork, the deadline and the wait. In the child, a refused address space
 * limit ends as exit status 125, a failed folder change as 126 and a failed exec as 127.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "tests/support/forked_run.h"
#include "tests/support/temp_folder.h"

namespace fixture {

std::string ProgramFolder() { return ORVANTA_PROGRAM_DIR; }

std::string ProgramFile(const std::string& name) { return ProgramFolder() + "/" + name; }

namespace {

// The script file of a run, gone with the run however it ends.
class ScriptFile {
 public:
  ScriptFile(const std::string& folder, const std::string& script) {
    // An empty script leaves path_ empty, which stands for no file to write, to name in the
    // environment or to remove.
    if (script.empty()) return;
    path_ = folder + "/.test-script";
    WriteHostFile(path_, std::vector<uint8_t>(script.begin(), script.end()));
  }
  ~ScriptFile() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Runs `exec` in a forked child whose standard input is /dev/null, its
// output and errors piped back, its current directory `folder`; `exec`
// replaces the child (it returns only when that failed). Killed at the
// deadline.
ProgramRun Spawn(const std::string& folder, int timeout_s, const std::function<void()>& exec) {
  ProgramRun run;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return run;
  }
  pid_t pid = fork();
  if (pid == 0) {
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    // The dup2 copies come without the close-on-exec flag, so the program keeps 1 and 2 while the
    // pipe ends themselves close at exec.
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (chdir(folder.c_str()) != 0) _exit(126);
    exec();
    _exit(127);
  }
  // The parent's write ends must go, or read would never report the end after the child exits.
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    close(out[0]);
    close(err[0]);
    return run;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    // An interrupted poll is tried again with the time that is left.
    if (poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        close(fds[i].fd);
        // poll skips a negative descriptor, so the finished pipe no longer wakes the loop.
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? run.output : run.errors).append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
  // Only a run cut off at the deadline still has a pipe open here.
  for (pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);
  run.status = WaitForExitStatus(pid, &run.peakRss_kb);
  return run;
}

}  // namespace

ProgramRun RunProgramIn(const std::string& folder, const std::string& program, const RunOptions& options) {
  const std::string file = !program.empty() && program[0] == '/' ? program : ProgramFile(program);
  // Lives until Spawn has returned, so the script stays on disk for the whole run.
  const ScriptFile scriptFile(folder, options.script);
  const std::string& scriptPath = scriptFile.Path();
  return Spawn(folder, options.timeout_s, [&] {
    // A machine of the test process is not the child's.
    unsetenv("ORVANTA_MACHINE");
    unsetenv("ORVANTA_SCRIPT");
    setenv("ORVANTA_FRONTEND", "headless", 1);
    if (!scriptPath.empty()) setenv("ORVANTA_SCRIPT", scriptPath.c_str(), 1);
    // Set last, so a caller's variable wins over the front end and script set above.
    for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    if (options.addressSpaceLimit_bytes > 0) {
      const rlimit limit{options.addressSpaceLimit_bytes, options.addressSpaceLimit_bytes};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
    }
    std::vector<char*> argv{const_cast<char*>(file.c_str())};
    for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(file.c_str(), argv.data());
  });
}

ProgramRun RunWithOnlyEnvironment(const std::string& program, std::vector<std::string> arguments,
                                  const std::string& folder, std::vector<std::string> environment, int timeout_s) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Added before any entry's address is taken, since a growing vector may move its strings.
  environment.push_back("PATH=/usr/bin:/bin");
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  return Spawn(folder, timeout_s, [&] { execve(program.c_str(), argv.data(), envp.data()); });
}

}  // namespace fixture
