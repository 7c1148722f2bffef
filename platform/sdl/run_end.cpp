#include "platform/sdl/run_end.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/machine.h"

namespace sdlfe {

void EndRun(const pc::Machine& machine) {
  // The children the run started, theirs and a printer command are all in
  // the process group of the run's children.
  pc::SignalChildren(SIGTERM);
  std::fflush(nullptr);
  // quick_exit skips the machine's own clean-up, which would first stop
  // this very thread; the segment's name is in the environment.
  const char* segment = std::getenv(pc::kMachineVariable);
  if (segment != nullptr && *segment != '\0' && getpid() == machine.ownerPid) shm_unlink(segment);
  std::quick_exit(0);
}

}  // namespace sdlfe
