#!/usr/bin/env bash
# Makes the pictures of docs/screens again: runs the demo road headless in a
# scratch drive (tools/demo.sh, the build's program folder) and keeps a PNG
# of every main screen (the print program's set-up menu in text mode too: a
# `snap` there writes its picture beside the text dump). Build first
# (./build.sh); never edit the pictures by hand.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/docs/screens
taken=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-screens.XXXXXX")
trap 'rm -rf "$taken"' EXIT
"$root/tools/demo.sh" "$taken" >/dev/null
screens="company_menu main_menu groups_picker voucher trial_balance ledger balance_sheet
         profit_and_loss day_book voucher_query print_setup"
mkdir -p "$out"
for name in $screens; do
  if [ ! -s "$taken/$name.png" ]; then
    echo "make-screens: the demo took no picture of $name" >&2
    exit 1
  fi
  cp "$taken/$name.png" "$out/$name.png"
done
echo "Pictures in $out"
