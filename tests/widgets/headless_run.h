#pragma once
// Moved to tests/support/headless_run.h; kept for tests still written
// against this path.
#include "tests/support/headless_run.h"
