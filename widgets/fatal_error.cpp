#include "widgets/fatal_error.h"

#include "common/exits.h"

// The children's stop writes the same line and waits the same way.
void FatalError(int16_t code) { ExitWithError(code); }
