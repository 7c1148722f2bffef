#!/usr/bin/env bash
# Configures and builds into ${BUILD_DIR:-build}; ORVANTA_SANITIZE=1 builds with sanitizers.
set -eu
cd "$(dirname "$0")"
./tools/install-deps.sh
build=${BUILD_DIR:-build}
sanitize=OFF
[ "${ORVANTA_SANITIZE_BUILD:-0}" = 1 ] && sanitize=ON
cmake -S . -B "$build" -DORVANTA_SANITIZE=$sanitize ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
