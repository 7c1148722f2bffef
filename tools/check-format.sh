#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says
# and names the files that are not (`clang-format -i FILE` lays one out).
set -eu
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -o '^[^:]*\.\(cpp\|h\)' "$report" | sort -u | sed 's/^/not formatted: /' >&2
  exit 1
fi
echo "format: every C++ file is laid out as .clang-format says"
