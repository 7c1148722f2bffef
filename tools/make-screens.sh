#!/usr/bin/env bash
# Makes the pictures of docs/screens again: runs the demo road headless in a
# scratch drive (tools/demo.sh, the build's program folder) and keeps a PNG
# of every main screen. The print program's set-up menu is in text mode; its
# text dump is drawn into a picture (tools/text-dump-png.py, without the
# colours). Build first (./build.sh); never edit the pictures by hand.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/docs/screens
taken=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-screens.XXXXXX")
trap 'rm -rf "$taken"' EXIT
"$root/tools/demo.sh" "$taken" >/dev/null
screens="company_menu main_menu groups_picker voucher trial_balance ledger balance_sheet
         profit_and_loss day_book voucher_query"
mkdir -p "$out"
for name in $screens; do
  if [ ! -s "$taken/$name.png" ]; then
    echo "make-screens: the demo took no picture of $name" >&2
    exit 1
  fi
  cp "$taken/$name.png" "$out/$name.png"
done
if command -v python3 >/dev/null 2>&1 && [ -s "$taken/print_setup.txt" ]; then
  python3 "$root/tools/text-dump-png.py" "$taken/print_setup.txt" "$out/print_setup.png"
else
  echo "make-screens: no picture of the print set-up menu (needs python3)" >&2
fi
echo "Pictures in $out"
