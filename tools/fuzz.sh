#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer and the address
# and undefined-behaviour sanitizers in build-fuzz, then runs each target for
# SECONDS (default 15) from its committed corpus, FUZZ_JOBS (default 4) at a
# time. Findings go to build-fuzz/findings/<target>/; the status is 1 when
# any target found one.
#   tools/fuzz.sh            a short run of every target
#   tools/fuzz.sh 600        ten minutes each
#   tools/fuzz.sh 60 glbfile only the targets named
# FUZZ_REGRESSIONS=1 also replays tests/fuzz/regressions/<target>/ (inputs of
# faults not mended yet: each one fails until its fault is).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-15}
[ $# -gt 0 ] && shift
jobs=${FUZZ_JOBS:-4}
build=${FUZZ_BUILD_DIR:-build-fuzz}
# Absolute: the targets change into a folder of their own.
case "$build" in /*) ;; *) build=$root/$build ;; esac

# clang and its libFuzzer runtime, installed as tools/install-deps.sh does.
packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages; run as root:  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

flags="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVANTA_FUZZ=ON \
  -DORVANTA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
cmake --build "$build" -j"$(( jobs * 2 ))" --target fuzz_targets >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do
    t=$(basename "$f" _fuzz.cpp)
    targets+=("$t")
  done
fi

# The longest input a target takes: its records and files are small, but a
# company list is 5940 bytes.
max_len() {
  case "$1" in
    company_list) echo 8192 ;;
    print_request | backup_file | entries_walk) echo 6144 ;;
    *) echo 4096 ;;
  esac
}

# The targets write their files in a folder of their own: on tmpfs when
# there is one, so that the saves' flushes cost nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/findings" "$build/logs" "$build/corpus"

run_target() {
  local t=$1 seed=$root/tests/fuzz/corpus/$1 corpus=$build/corpus/$1 findings=$build/findings/$1
  mkdir -p "$corpus" "$findings" "$seed"
  local binary=$build/fuzz/${t}_fuzz log=$build/logs/$t.log
  if [ "${FUZZ_REGRESSIONS:-0}" = 1 ] && [ -d "tests/fuzz/regressions/$t" ]; then
    "$binary" -runs=1 "$root/tests/fuzz/regressions/$t"/* >"$build/logs/$t.regressions.log" 2>&1 || return 1
  fi
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$t")" \
    -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seed" >"$log" 2>&1
}

declare -A pids
failed=0
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$t" &
  pids[$t]=$!
done
printf '%-20s %12s %8s %s\n' target executions corpus result
for t in "${targets[@]}"; do
  status=0
  wait "${pids[$t]}" || status=$?
  log=$build/logs/$t.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" 2>/dev/null | tail -1)
  units=$(find "$build/corpus/$t" -type f 2>/dev/null | wc -l)
  if [ "$status" -eq 0 ]; then
    result=ok
  else
    result="FOUND (see $log, inputs in $build/findings/$t/)"
    failed=1
  fi
  printf '%-20s %12s %8s %s\n' "$t" "${execs:-?}" "$units" "$result"
done
exit $failed
