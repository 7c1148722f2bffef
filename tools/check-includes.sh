#!/usr/bin/env bash
# Each folder includes only what it may: the libraries below it, never a
# program's folder; SDL only in the window front end. Tests and benchmarks
# may include anything. Exits 1 and names every wrong include.
set -u
cd "$(dirname "$0")/.."
declare -A allowed=(
  [platform]="platform"
  [common]="platform common"
  [entries]="platform common entries"
  [widgets]="platform common entries widgets"
  [rpto]="platform common rpto"
  [vobk]="platform common entries vobk"
  [fima]="platform common entries rpto fima"
  [query]="platform common entries widgets query"
  [acctmain]="platform common entries widgets acctmain"
)
status=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    if ! grep -qw -- "$target" <<<"${allowed[$folder]}"; then
      echo "wrong include: $line" >&2
      status=1
    fi
  done < <(grep -rnE '^\s*#\s*include "[^/"]+/' "$folder" --include='*.h' --include='*.cpp')
  while IFS= read -r line; do
    case "$line" in platform/sdl/*) ;; *) echo "SDL outside platform/sdl: $line" >&2; status=1 ;; esac
  done < <(grep -rnE '^\s*#\s*include\s*[<"]SDL' "$folder" --include='*.h' --include='*.cpp')
done
[ $status -eq 0 ] && echo "includes: every folder keeps to its dependencies"
exit $status
