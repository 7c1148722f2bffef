#include "widgets/fatal_error.h"

#include <cstdlib>

#include "common/exits.h"

using namespace common;

namespace widgets {

FatalErrorShutDown fatalErrorShutDown = nullptr;

// The children's stop writes the same line and waits the same way.
void FatalError(int16_t code) {
  ShowErrorAndWait(code);
  if (fatalErrorShutDown) fatalErrorShutDown();
  std::exit(1);
}

}  // namespace widgets
