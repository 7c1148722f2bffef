#!/usr/bin/env bash
# Builds the system, installs the program folder into the drive folder (drive
# C:, the programs in its ORVANTA folder, the books in C:\ORVANTA\DATA) and
# starts acctmain there in its window. The books survive a rebuild; new
# program files replace the old ones.
set -eu
cd "$(dirname "$0")"
./build.sh >/dev/null
built=$(pwd)/${BUILD_DIR:-build}/orvanta
drive=${ORVANTA_DRIVE_C:-${XDG_DATA_HOME:-$HOME/.local/share}/orvanta}
programs="$drive/ORVANTA"
if [ ! -x "$built/acctmain" ]; then
  echo "acctmain is not built in $built" >&2
  exit 1
fi
mkdir -p "$programs"
for p in acctmain vobk.dat fima.dat query.dat rpto.dat logo; do
  if [ -e "$built/$p" ]; then
    cp -f "$built/$p" "$programs/$p.new" && mv -f "$programs/$p.new" "$programs/$p"
  fi
done
cd "$programs"
export ORVANTA_DRIVE_C="$drive"
exec ./acctmain
