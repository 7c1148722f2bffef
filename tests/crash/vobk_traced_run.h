#pragma once
// Runs the real posting program the way acctmain does (in a company folder,
// headless, no arguments) under a tracer that sees every write it makes to
// the entries file: the writes can be recorded, or the program killed
// (SIGKILL) at any one of them, before it, after it, or after only part of
// its bytes reached the file, as a kill inside a write spanning pages or a
// power loss leaves it. Another way stops it after a delay, at a random
// moment of its run.
#include <cstdint>
#include <string>
#include <vector>

namespace crashtest {

// One change of "ensif.dat": bytes written at an offset, or a cut.
struct EntriesWrite {
  int64_t offset = 0;
  std::vector<uint8_t> bytes;
  bool cut = false;  // a truncation to `offset` bytes
};

struct TracedRun {
  int status = -1;  // exit status; 128 + signal when killed; -1 not started
  bool killed = false;
  std::vector<EntriesWrite> writes;  // as the program asked for them, in order
};

// The kill point: the write with this index (from 0), of which `keepBytes`
// reach the file (0: killed before it; its size or more: killed after it).
struct KillPoint {
  int write = -1;  // -1: no kill, the run goes to its end
  int64_t keepBytes = 0;
};

// False, with a reason, when this system does not let a test trace its child.
bool TracingWorks(std::string& reason);

// Runs "vobk.dat" of the program folder in `folder`.
TracedRun RunVobkTraced(const std::string& folder, const KillPoint& kill = {});
// Runs it untraced and kills it after `delayMicroseconds` (unless it ended
// first); the exit status as above.
int RunVobkKilledAfter(const std::string& folder, int64_t delayMicroseconds);

// The file after the first `prefix` bytes of the writes were applied, in
// order, to `start` (a cut counts as one byte).
std::vector<uint8_t> ApplyWritePrefix(const std::vector<uint8_t>& start, const std::vector<EntriesWrite>& writes,
                                      int64_t prefix);
int64_t WriteSequenceBytes(const std::vector<EntriesWrite>& writes);

}  // namespace crashtest
