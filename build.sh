#!/usr/bin/env bash
# Configures and builds into ${BUILD_DIR:-build}; ORVANTA_SANITIZE_BUILD=1
# builds with the sanitizers.
#
#   ./build.sh            everything: the programs, the tests, the benchmarks
#                         (the packages of tools/install-deps.sh test)
#   ./build.sh programs   only the program folder build/orvanta: the five
#                         programs and the title picture (what ./run.sh needs;
#                         the packages of tools/install-deps.sh run)
set -eu
cd "$(dirname "$0")"
case ${1:-all} in
  all) packages=test target=() ;;
  programs) packages=run target=(--target program_folder) ;;
  *) echo "usage: ./build.sh [programs]" >&2; exit 2 ;;
esac
./tools/install-deps.sh "$packages"
build=${BUILD_DIR:-build}
sanitize=OFF
[ "${ORVANTA_SANITIZE_BUILD:-0}" = 1 ] && sanitize=ON
cmake -S . -B "$build" -DORVANTA_SANITIZE=$sanitize ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)" "${target[@]}"
