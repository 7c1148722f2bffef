#pragma once
// Runs a program of the program folder and kills it with SIGKILL at a chosen
// moment: before one of the system calls that change files (a write, rename,
// truncate, sync, unlink, folder change or an open that may create or
// write), or inside a write after part of its bytes, found by tracing the
// program (ptrace); or after a time, untraced.
#include <string>
#include <utility>
#include <vector>

namespace crashtest {

struct Launch {
  std::string folder;   // host folder, the program's current directory
  std::string program;  // a file of the program folder ("fima.dat")
  std::vector<std::pair<std::string, std::string>> environment;
};

// The program's file-changing calls in order; for each the byte count of a
// write (a call that writes a buffer), or -1 for other calls.
struct Census {
  std::vector<long> writeSizes;
  int status = -1;     // the untouched run's exit status
  bool traced = true;  // false where the system lets no program be traced
};
Census CountWritePoints(const Launch& launch);

// Killed before changing call `call` (counted from 0), or, with `bytes` >= 0,
// once that call (a write) has written only its first `bytes` bytes. True
// when the program reached the point and was killed there.
bool RunKilledAt(const Launch& launch, int call, long bytes = -1);

// Killed `microseconds` after its start, untraced. True when it was still
// running then.
bool RunKilledAfter(const Launch& launch, long microseconds);

// How long an untraced run takes, in microseconds.
long TimeOneRun(const Launch& launch);

// Trials asked for by the environment: ORVANTA_CRASH_LONG=1 gives the long
// run (tools/crash-long.sh).
bool LongRun();

}  // namespace crashtest
