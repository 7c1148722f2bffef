#!/usr/bin/env bash
# Builds everything and runs every test.
set -eu
cd "$(dirname "$0")"
./build.sh
build=${BUILD_DIR:-build}
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
