#!/usr/bin/env bash
# Runs the demo road (tools/demo-road.script) headless in a scratch drive of
# its own, never the user's books: a company, two accounts, three vouchers
# and the main screens, a picture of each. Used by ./run.sh where no display
# can be opened, and by tools/make-screens.sh.
#
#   tools/demo.sh [PICTURES_FOLDER]
#
# The program folder comes from the build (${BUILD_DIR:-build}/orvanta); the
# pictures go into PICTURES_FOLDER, or a folder beside the scratch drive.
# ORVANTA_DEMO_TIMEOUT (seconds, default 120) bounds the run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
built=$build/orvanta
if [ ! -x "$built/acctmain" ]; then
  echo "acctmain is not built in $built (run ./build.sh)" >&2
  exit 1
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-demo.XXXXXX")
drive=$scratch/drive
pictures=${1:-$scratch/screens}
mkdir -p "$drive/ORVANTA" "$pictures"
pictures=$(cd "$pictures" && pwd)
trap 'rm -rf "$drive"' EXIT
for p in acctmain vobk.dat fima.dat query.dat rpto.dat logo; do
  [ -e "$built/$p" ] && ln -s "$built/$p" "$drive/ORVANTA/$p"
done

status=0
(
  cd "$drive/ORVANTA"
  exec env -u ORVANTA_MACHINE -u ORVANTA_TRACE ORVANTA_FRONTEND=headless \
    ORVANTA_SCRIPT="$root/tools/demo-road.script" ORVANTA_SNAPSHOTS="$pictures" \
    ORVANTA_DRIVE_C="$drive" ORVANTA_PRINTER="$scratch/printer.txt" \
    timeout -k 5 "${ORVANTA_DEMO_TIMEOUT:-120}" ./acctmain
) </dev/null >"$scratch/output.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  what="ended with status $status"
  [ "$status" -ge 124 ] && what="did not finish in ${ORVANTA_DEMO_TIMEOUT:-120} seconds"
  echo "Orvanta: the demo $what; its output is in $scratch/output.txt" >&2
  exit 1
fi
rm -f "$scratch/output.txt" "$scratch/printer.txt"
rmdir "$scratch" 2>/dev/null || true
echo "Orvanta: the demo made a company, its accounts and vouchers in a scratch drive."
echo "Pictures of its screens: $pictures"
echo "To run a script of your own in your books: ORVANTA_FRONTEND=headless ORVANTA_SCRIPT=my.script ./run.sh"
echo "(see \"Scripted runs\" in README.md; tools/demo-road.script is one such script)."
