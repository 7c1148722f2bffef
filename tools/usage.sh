#!/usr/bin/env bash
# The use of ./run.sh or ./test.sh (their --help) and the names of the
# platform's settings (README.md, "Settings").
#
#   tools/usage.sh run|test
set -u
case ${1:-} in
  run)
    cat <<'TEXT'
usage: ./run.sh

Builds the five programs (only they and their program folder) and starts the
system: acctmain in its window on the books of the drive folder, or, where no
display can be opened, a demo headless in a scratch drive. Installs the Debian
packages the programs need when any is missing (as root; otherwise prints the
apt-get line). See README.md.
TEXT
    ;;
  test)
    cat <<'TEXT'
usage: ./test.sh

Builds everything (the programs, the tests, the benchmarks) and runs every
test through CTest. Installs the Debian packages the build and the tests need
when any is missing (as root; otherwise prints the apt-get line).
Also read: BUILD_DIR (the build folder, default build), CMAKE_ARGS,
ORVANTA_SANITIZE_BUILD=1 (the sanitizer build), ORVANTA_KEEP_RUNS=1,
ORVANTA_UPDATE_GOLDEN=1 (tests/README.md).
TEXT
    ;;
  *)
    echo "usage: tools/usage.sh run|test" >&2
    exit 2
    ;;
esac
cat <<'TEXT'

Settings of the platform (environment variables; README.md, "Settings"):
  ORVANTA_FRONTEND     window or headless, in any letter case
  ORVANTA_SCRIPT       the input script of a headless run
  ORVANTA_SNAPSHOTS    folder for snap pictures and text dumps
  ORVANTA_TRACE        file that receives the tone trace and the text log
  ORVANTA_SCALE        whole-number window scale
  ORVANTA_DRIVE_C      host folder of drive C: (and ORVANTA_DRIVE_A, _D ...)
  ORVANTA_PRINTER      a file path, or a command after a bar (|lp)
  ORVANTA_MOUSE        0 for a PC without a mouse
TEXT
