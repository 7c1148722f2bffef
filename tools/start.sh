#!/usr/bin/env bash
# What ./run.sh does once the build is done: where a display can be opened,
# installs the program folder into the drive folder (drive C:, the programs
# in its ORVANTA folder, the books in C:\ORVANTA\DATA) and starts acctmain
# there in its window; the books survive a rebuild, new program files
# replace the old ones. Where none can be opened it says so in one line and
# runs the demo road headless in a scratch drive instead (tools/demo.sh),
# so nothing waits for keys nobody can press. With ORVANTA_FRONTEND=headless
# acctmain runs in the drive as asked, fed by ORVANTA_SCRIPT.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
built=$build/orvanta
if [ ! -x "$built/acctmain" ]; then
  echo "acctmain is not built in $built" >&2
  exit 1
fi

# Why no window can be shown here, or nothing when one can. A display named
# but not answering counts as none; what this cannot tell, the platform
# still finds out (it then says so and starts nothing).
no_display() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    case $WAYLAND_DISPLAY in /*) socket=$WAYLAND_DISPLAY ;; *) socket=${XDG_RUNTIME_DIR:-/nonexistent}/$WAYLAND_DISPLAY ;; esac
    [ -S "$socket" ] && return 0
  fi
  if [ -z "${DISPLAY:-}" ]; then
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then echo "the Wayland display $WAYLAND_DISPLAY cannot be reached"
    else echo "no display (DISPLAY and WAYLAND_DISPLAY are not set)"; fi
    return 0
  fi
  if command -v xdpyinfo >/dev/null 2>&1; then
    timeout 5 xdpyinfo >/dev/null 2>&1 || echo "the display $DISPLAY cannot be reached"
    return 0
  fi
  local host=${DISPLAY%%:*} number=${DISPLAY#*:}
  number=${number%%.*}
  case $number in '' | *[!0-9]*) echo "the display \"$DISPLAY\" cannot be read"; return 0 ;; esac
  if [ -z "$host" ] || [ "$host" = unix ]; then
    [ -S "/tmp/.X11-unix/X$number" ] || echo "the display $DISPLAY cannot be reached"
  else
    # The host is an argument of the shell, never part of its command.
    timeout 5 bash -c 'exec 3<>"/dev/tcp/$1/$2"' - "$host" "$((6000 + number))" 2>/dev/null ||
      echo "the display $DISPLAY cannot be reached"
  fi
}

# ORVANTA_FRONTEND in any letter case, as the platform reads it.
frontend=${ORVANTA_FRONTEND:-}
if [ "${frontend,,}" != headless ]; then
  why=$(no_display)
  if [ -n "$why" ]; then
    echo "Orvanta: $why; no window can be opened, so a demo runs headless in a scratch drive instead of your books."
    exec "$root/tools/demo.sh"
  fi
fi

# The drive folder: ORVANTA_DRIVE_C, else the XDG data folder's orvanta.
drive=${ORVANTA_DRIVE_C:-}
if [ -z "$drive" ]; then
  # XDG_DATA_HOME counts only as an absolute path: a relative one is
  # ignored, as the XDG rules say.
  data_home=${XDG_DATA_HOME:-}
  case $data_home in
    '' | /*) ;;
    *)
      echo "Orvanta: XDG_DATA_HOME \"$data_home\" is not an absolute path, so it is ignored (as the XDG rules say): the books are in $HOME/.local/share/orvanta" >&2
      data_home=
      ;;
  esac
  drive=${data_home:-$HOME/.local/share}/orvanta
fi
programs="$drive/ORVANTA"
mkdir -p "$programs"
for p in acctmain vobk.dat fima.dat query.dat rpto.dat logo; do
  if [ -e "$built/$p" ]; then
    cp -f "$built/$p" "$programs/$p.new" && mv -f "$programs/$p.new" "$programs/$p"
  fi
done
cd "$programs"
export ORVANTA_DRIVE_C="$drive"
exec ./acctmain
