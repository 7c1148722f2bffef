#pragma once
// Runs a program the way acctmain runs a child (in a folder, standard input
// and output /dev/null) and times it: wall time, peak resident memory and
// exit status. A run past its time or memory limit is stopped.
//
// The kernel starts a new program's peak resident memory at that of the
// process it was started from, so a program started by a bench would show
// the bench's memory (its books, its buffers) as its own. A bench therefore
// starts the small launcher once (StartLauncher) and has it start every
// run: each run's peak is then its own, or the launcher's where that is
// more (LauncherPeakMiB says how much that is).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

struct TimedRun {
  double ms = 0;
  double cpuMs = 0;  // user and system time
  double peakMiB = 0;
  int status = -1;  // exit status; 128 + signal; -1 not started
  bool stopped = false;
  bool Ok() const { return !stopped && status == 0; }
};

inline double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A memory figure of a running process from /proc: "VmRSS" its resident
// memory, "VmHWM" its peak.
inline double StatusMiB(pid_t pid, const char* field) {
  std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!status) return 0;
  char line[256];
  double kb = 0;
  const std::size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') kb = std::atof(line + length + 1);
  std::fclose(status);
  return kb / 1024.0;
}
inline double ResidentMiB(pid_t pid) { return StatusMiB(pid, "VmRSS"); }

// Without limits the run is waited on at once; with them it is polled.
inline TimedRun SpawnTimedHere(const std::string& folder, const std::vector<std::string>& argv, double timeout_s = 0,
                               double maxMiB = 0) {
  TimedRun run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const double start = NowMs();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  if (timeout_s <= 0 && maxMiB <= 0) {
    wait4(pid, &status, 0, &usage);
  } else {
    for (;;) {
      if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
      if ((timeout_s > 0 && NowMs() - start > timeout_s * 1000) || (maxMiB > 0 && ResidentMiB(pid) > maxMiB)) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
        run.stopped = true;
        break;
      }
      usleep(2000);
    }
  }
  run.ms = NowMs() - start;
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// The launcher: its requests and answers, one line each.
struct Launcher {
  std::FILE* requests = nullptr;
  std::FILE* answers = nullptr;
  pid_t pid = -1;
};
inline Launcher& TheLauncher() {
  static Launcher launcher;
  return launcher;
}

// Starts the launcher program at `path`; false (and every run started
// here) when it cannot be started.
inline bool StartLauncher(const std::string& path) {
  int toLauncher[2], fromLauncher[2];
  if (pipe2(toLauncher, O_CLOEXEC) != 0) return false;
  if (pipe2(fromLauncher, O_CLOEXEC) != 0) {
    close(toLauncher[0]);
    close(toLauncher[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toLauncher[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromLauncher[1], 1);
  char* args[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toLauncher[0]);
  close(fromLauncher[1]);
  if (spawned != 0) {
    close(toLauncher[1]);
    close(fromLauncher[0]);
    return false;
  }
  Launcher& launcher = TheLauncher();
  launcher.requests = fdopen(toLauncher[1], "w");
  launcher.answers = fdopen(fromLauncher[0], "r");
  launcher.pid = pid;
  return launcher.requests && launcher.answers;
}

// A request: "timeout<TAB>limit<TAB>folder<TAB>argv...", its answer
// "ms cpuMs peakMiB status stopped". Neither a folder nor an argument
// holds a tab or a line break here.
inline TimedRun SpawnTimed(const std::string& folder, const std::vector<std::string>& argv, double timeout_s = 0,
                           double maxMiB = 0) {
  Launcher& launcher = TheLauncher();
  if (!launcher.requests) return SpawnTimedHere(folder, argv, timeout_s, maxMiB);
  std::fprintf(launcher.requests, "%g\t%g\t%s", timeout_s, maxMiB, folder.c_str());
  for (const std::string& a : argv) std::fprintf(launcher.requests, "\t%s", a.c_str());
  std::fputc('\n', launcher.requests);
  std::fflush(launcher.requests);
  TimedRun run;
  int stopped = 0;
  if (std::fscanf(launcher.answers, "%lf %lf %lf %d %d", &run.ms, &run.cpuMs, &run.peakMiB, &run.status, &stopped) !=
      5) {
    std::fprintf(stderr, "bench: the launcher gave no answer\n");
    std::exit(1);
  }
  run.stopped = stopped != 0;
  return run;
}

// The launcher's own peak resident memory: the least a run can show.
inline double LauncherPeakMiB() {
  const Launcher& launcher = TheLauncher();
  return launcher.pid > 0 ? StatusMiB(launcher.pid, "VmHWM") : 0;
}

}  // namespace bench
