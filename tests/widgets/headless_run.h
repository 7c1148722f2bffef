#pragma once
// The headless runner lives with the other fixtures; the widget tests keep
// their include.
#include "tests/support/headless_run.h"
