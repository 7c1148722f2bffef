#!/usr/bin/env bash
# Builds the system and starts it in its window, from the program folder.
set -eu
cd "$(dirname "$0")"
./build.sh >/dev/null
dir=${BUILD_DIR:-build}/orvanta
if [ -x "$dir/acctmain" ]; then
  cd "$dir" && exec ./acctmain
fi
echo "Built into $dir:"
for p in acctmain vobk.dat fima.dat query.dat rpto.dat; do
  if [ -x "$dir/$p" ]; then echo "  $p"; else echo "  $p (not built yet)"; fi
done
