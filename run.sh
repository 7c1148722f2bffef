#!/usr/bin/env bash
# Builds the system and starts it: acctmain in its window on the books of the
# drive folder, or, where no display can be opened, a demo headless in a
# scratch drive (tools/start.sh says which, and why).
set -eu
# Paths given relative to where the command is typed stay there: the program
# starts in its own folder.
for variable in ORVANTA_SCRIPT ORVANTA_SNAPSHOTS ORVANTA_TRACE ORVANTA_DRIVE_C ORVANTA_PRINTER; do
  value=${!variable:-}
  case $value in '' | /* | '|'*) ;; *) export "$variable=$PWD/$value" ;; esac
done
# Snapshots of a scripted run land where the command is typed.
if [ "${ORVANTA_FRONTEND:-}" = headless ] && [ -z "${ORVANTA_SNAPSHOTS:-}" ]; then
  export ORVANTA_SNAPSHOTS=$PWD
fi
cd "$(dirname "$0")"
./build.sh >/dev/null
exec ./tools/start.sh
