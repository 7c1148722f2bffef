#pragma once
// Runs a program the way acctmain runs a child (in a folder, standard input
// and output /dev/null) and times it: wall time, peak resident memory and
// exit status. A run past its time or memory limit is stopped.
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

// The resident memory of a running process, from /proc.
inline double ResidentMiB(pid_t pid) {
  std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!status) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(status);
  return kb / 1024.0;
}

// Without limits the run is waited on at once; with them it is polled.
inline TimedRun SpawnTimed(const std::string& folder, const std::vector<std::string>& argv, double timeout_s = 0,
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

}  // namespace bench
