#!/usr/bin/env bash
# Builds the programs and starts the system: acctmain in its window on the
# books of the drive folder, or, where no display can be opened, a demo
# headless in a scratch drive (tools/start.sh says which, and why).
# ./run.sh --help says how.
set -eu
case $# in
  0) ;;
  *)
    case $1 in
      -h | --help) exec "$(dirname "$0")/tools/usage.sh" run ;;
      *) "$(dirname "$0")/tools/usage.sh" run >&2; exit 2 ;;
    esac
    ;;
esac
# Paths given relative to where the command is typed stay there: the program
# starts in its own folder.
for variable in ORVANTA_SCRIPT ORVANTA_SNAPSHOTS ORVANTA_TRACE ORVANTA_DRIVE_C ORVANTA_PRINTER; do
  value=${!variable:-}
  case $value in '' | /* | '|'*) ;; *) export "$variable=$PWD/$value" ;; esac
done
# Snapshots of a scripted run land where the command is typed (the platform
# reads ORVANTA_FRONTEND in any letter case).
frontend=${ORVANTA_FRONTEND:-}
if [ "${frontend,,}" = headless ] && [ -z "${ORVANTA_SNAPSHOTS:-}" ]; then
  export ORVANTA_SNAPSHOTS=$PWD
fi
cd "$(dirname "$0")"
./build.sh programs >/dev/null
exec ./tools/start.sh
