#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need,
# when any is missing. As root it runs apt-get; otherwise it prints the line.
set -u
packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev
          console-data hershey-fonts-data libgtest-dev libgmock-dev
          xvfb xauth libxtst6 x11-xkb-utils nettle-dev hledger ledger
          cups-daemon cups-client)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages; run as root:  apt-get update && $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
# hledger and ledger serve only the cross-check test, CUPS only the printing
# test through lp; the build goes on without them.
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
  apt-get install -y -qq --no-install-recommends $(printf '%s\n' "${missing[@]}" | grep -v -x -e hledger -e ledger -e cups-daemon -e cups-client) >/dev/null
