#!/usr/bin/env bash
# Each folder includes only what it may: the libraries below it, never a
# program's folder; SDL only in the window front end. A program's folder
# may be cut in layers, each a folder of its own that includes only the
# layers below it (acctmain: the working state, the books above it, the
# start-up and company screens on top). Tests and benchmarks may include
# anything. Exits 1 and names every wrong include.
set -u
cd "$(dirname "$0")/.."
acctmain_under="platform common entries widgets"
declare -A allowed=(
  [platform]="platform"
  [common]="platform common"
  [entries]="platform common entries"
  [widgets]="platform common entries widgets"
  [rpto]="platform common rpto"
  [vobk]="platform common entries vobk"
  [fima]="platform common entries rpto fima"
  [query]="platform common entries widgets query"
  [acctmain/state]="$acctmain_under acctmain/state"
  [acctmain/books]="$acctmain_under acctmain/state acctmain/books"
  [acctmain/company]="$acctmain_under acctmain/state acctmain/books acctmain/company"
  # main.cpp alone: the program's start on top of its layers.
  [acctmain]="$acctmain_under acctmain/state acctmain/books acctmain/company"
)

# The folder of `allowed` that a path lies in: the longest one that holds
# it; none for a path under no folder of the table.
folder_of() {
  local path=$1 best="" folder
  for folder in "${!allowed[@]}"; do
    case "$path" in "$folder"/*) [ ${#folder} -gt ${#best} ] && best=$folder ;; esac
  done
  echo "$best"
}

# Whether a folder is cut in layers (has folders of the table inside it).
has_layers() {
  local folder
  for folder in "${!allowed[@]}"; do
    case "$folder" in "$1"/*) return 0 ;; esac
  done
  return 1
}

status=0
tops=$(for folder in "${!allowed[@]}"; do echo "${folder%%/*}"; done | sort -u)
for top in $tops; do
  [ -d "$top" ] || continue
  while IFS= read -r file; do
    folder=$(folder_of "$file")
    if has_layers "$folder" && [ "$(dirname "$file")" != "$folder" ]; then
      echo "no layer for the folder of $file: give it one in tools/check-includes.sh" >&2
      status=1
      continue
    fi
    while IFS= read -r line; do
      target=$(sed -E 's/.*#\s*include "([^"]+)".*/\1/' <<<"$line")
      target_folder=$(folder_of "$target")
      # An include of a folder outside the table is the first part of its path.
      [ -n "$target_folder" ] || target_folder=${target%%/*}
      case " ${allowed[$folder]} " in
        *" $target_folder "*) ;;
        *) echo "wrong include: $file:$line" >&2; status=1 ;;
      esac
    done < <(grep -nE '^\s*#\s*include "[^/"]+/' "$file")
    case "$file" in
      platform/sdl/*) ;;
      *) while IFS= read -r line; do
           echo "SDL outside platform/sdl: $file:$line" >&2
           status=1
         done < <(grep -nE '^\s*#\s*include\s*[<"]SDL' "$file") ;;
    esac
  done < <(find "$top" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done
[ $status -eq 0 ] && echo "includes: every folder keeps to its dependencies"
exit $status
