#!/bin/sh
# The long count of the posting program's crash tests: 1,000 trials per kill
# point (and 1,000 random moments per command). From the build folder:
#   ../tests/crash/vobk_crash_long.sh [trials]
set -e
ORVANTA_CRASH_TRIALS=${1:-1000} exec ./tests/crash/crash_tests --gtest_filter='*Vobk*'
