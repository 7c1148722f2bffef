// The bench launcher: started once by a bench, it starts each run the bench
// asks for and answers with its figures, so that a run's peak resident
// memory is its own rather than the bench's (see timed_spawn.h). Requests
// on standard input, answers on standard output, one line each.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/timed_spawn.h"

int main() {
  char* line = nullptr;
  size_t capacity = 0;
  ssize_t length;
  while ((length = getline(&line, &capacity, stdin)) > 0) {
    std::vector<std::string> fields(1);
    for (ssize_t i = 0; i < length && line[i] != '\n'; ++i) {
      if (line[i] == '\t') fields.emplace_back();
      else fields.back().push_back(line[i]);
    }
    if (fields.size() < 4) return 1;
    const bench::TimedRun run =
        bench::SpawnTimedHere(fields[2], std::vector<std::string>(fields.begin() + 3, fields.end()),
                              std::atof(fields[0].c_str()), std::atof(fields[1].c_str()));
    std::printf("%.6f %.6f %.6f %d %d\n", run.ms, run.cpuMs, run.peakMiB, run.status, run.stopped ? 1 : 0);
    std::fflush(stdout);
  }
  std::free(line);
  return 0;
}
