#!/usr/bin/env bash
# Installs the Debian packages that are missing, when any is. As root it runs
# apt-get; otherwise it prints the line to run.
#
#   tools/install-deps.sh run    what the five programs need to be built and
#                                run (./run.sh); the printer's `lp` too, when
#                                it can be had (without it the system still
#                                starts, and printing says `lp` is missing)
#   tools/install-deps.sh test   all of that and what the tests need (./test.sh):
#                                GoogleTest, Xvfb, hledger and ledger, CUPS
set -u
set_name=${1:-test}
# The build and the programs: compiler, SDL, libpng, nettle, the fonts.
needed=(cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev nettle-dev
        console-data hershey-fonts-data)
# Wanted but not needed: the system starts without them.
wanted=(cups-client)
case $set_name in
  run) ;;
  test)
    needed+=(libgtest-dev libgmock-dev xvfb xauth libxtst6 x11-xkb-utils clang-format)
    # hledger and ledger serve only the cross-check test, the CUPS scheduler
    # only the printing test through lp; those tests skip without them.
    wanted+=(hledger ledger cups-daemon)
    ;;
  *)
    echo "usage: tools/install-deps.sh run|test" >&2
    exit 2
    ;;
esac

missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}
mapfile -t missing < <(missing_of "${needed[@]}")
mapfile -t missing_wanted < <(missing_of "${wanted[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_wanted[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Missing packages; run as root:  apt-get update && apt-get install -y --no-install-recommends ${missing[*]} ${missing_wanted[*]}" >&2
    exit 1
  fi
  echo "Not installed, and not needed to go on: ${missing_wanted[*]} (as root: apt-get install -y --no-install-recommends ${missing_wanted[*]})" >&2
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || exit 1
fi
if [ ${#missing_wanted[@]} -gt 0 ]; then
  apt-get install -y -qq --no-install-recommends "${missing_wanted[@]}" >/dev/null ||
    echo "Could not install ${missing_wanted[*]}; going on without them" >&2
fi
exit 0
