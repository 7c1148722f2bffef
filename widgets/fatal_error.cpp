#include "widgets/fatal_error.h"

#include <cstdlib>

#include "common/exits.h"
#include "widgets/program_hooks.h"

using namespace common;

namespace widgets {

// The children's stop writes the same line and waits the same way.
void FatalError(int16_t code) { FatalError(ErrorLine(code)); }

void FatalError(const std::string& line) {
  ShowLineAndWait(line);
  CurrentProgramHooks().fatalErrorShutDown();
  std::exit(1);
}

}  // namespace widgets
