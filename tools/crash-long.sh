#!/usr/bin/env bash
# The long crash run: fima killed inside every write at every byte count (a
# large write at 256 spread ones) and at 1000 random moments per scenario.
# CI runs the same tests with a few cuts a write and 20 random moments.
# Usage: tools/crash-long.sh [build folder, default build]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" -j8 --target crash_tests fima >/dev/null
ORVANTA_CRASH_LONG=1 "$build/tests/crash/crash_tests"
