#!/usr/bin/env bash
# The long count of the whole-file save crash tests: TRIALS kills at every
# write point (default 1000) and five times as many at random moments, for
# each save, spread over JOBS processes (default: the processor count).
# Prints each save's summed figures; exits 1 when any trial failed.
# Usage: tools/crash-saves-long.sh [TRIALS]   (BUILD_DIR, JOBS in the environment)
set -eu
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
trials=${1:-1000}
jobs=${JOBS:-$(nproc)}
program="$build/tests/crash/crash_tests"
[ -x "$program" ] || { echo "build first: $program is missing" >&2; exit 2; }
tests=$("$program" --gtest_list_tests --gtest_filter='SavesCrash.*' | awk '/^ / {print "SavesCrash." $1}')
# Each test in JOBS shares: the longest one then keeps no processor waiting.
shards=$jobs
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for test in $tests; do
  for ((i = 0; i < shards; ++i)); do
    ORVANTA_CRASH_SAVES_TRIALS=$trials ORVANTA_CRASH_SAVES_SHARD="$i/$shards" \
      "$program" --gtest_filter="$test" >"$logs/$test.$i" 2>&1 &
    pids+=($!)
  done
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
# Lines "<save>: N write points, K kills at them, R at random moments, S left a stray file, F failures".
cat "$logs"/* | awk -F': ' '/ write points, / {
    split($2, f, /[ ,]+/)
    if (!(($1) in points)) order[n++] = $1
    points[$1] = f[1]; kills[$1] += f[4]; moments[$1] += f[8]; strays[$1] += f[12]; failures[$1] += f[17]
  }
  END {
    for (i = 0; i < n; ++i) {
      s = order[i]
      printf "%s: %d write points, %d kills at them, %d at random moments, %d left a stray file, %d failures\n",
             s, points[s], kills[s], moments[s], strays[s], failures[s]
      total += kills[s] + moments[s]; bad += failures[s]
    }
    printf "all saves: %d trials, %d failures\n", total, bad
  }'
if [ "$status" != 0 ]; then
  echo "failures (first lines of each failing share):" >&2
  grep -h "^  point\|^  system call\|not run" "$logs"/* | head -40 >&2
fi
exit "$status"
