#!/usr/bin/env bash
# Builds everything and runs every test. ./test.sh --help says how.
set -eu
case $# in
  0) ;;
  *)
    case $1 in
      -h | --help) exec "$(dirname "$0")/tools/usage.sh" test ;;
      *) "$(dirname "$0")/tools/usage.sh" test >&2; exit 2 ;;
    esac
    ;;
esac
cd "$(dirname "$0")"
./build.sh
build=${BUILD_DIR:-build}
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
