/*
 * Writes the script built from a fresh Books to a file; nothing is asserted.
 */
#include <fstream>
#include "tests/e2e/road.h"
TEST(Dump, Script) { road::Books b; std::ofstream("/tmp/rx/build.script") << road::BuildSunriseTraders(b); }
