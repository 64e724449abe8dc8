#!/usr/bin/env bash
# scaled-display.sh PREFIX WxHxD DPI PROGRAM [ARGS...]: runs a Windows test program on a
# display of its own of that size, in a Wine prefix of its own whose screen is set to DPI
# (LogPixels). The tests there see a larger and scaled screen without changing the shared
# test display or the shared prefix that other tests run in meanwhile.
set -uo pipefail
prefix=$1 screen=$2 dpi=$3
shift 3
root=$(cd "$(dirname "$0")/../../.." && pwd)
. "$root/scripts/lib.sh"
export WINEPREFIX=$prefix
"$root/scripts/wine-prefix" "$prefix" || exit 1
(
  flock 9
  if [ ! -f "$prefix/.parvel-dpi-$dpi" ]; then
    reg=$(mktemp --suffix=.reg)
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$dpi" >"$reg"
    "$WINE64" regedit /S "Z:${reg//\//\\}" >/dev/null 2>&1
    "$WINESERVER" -w
    rm -f "$reg" "$prefix"/.parvel-dpi-*
    touch "$prefix/.parvel-dpi-$dpi"
  fi
) 9>"$prefix.lock"
xvfb_start "$screen"
trap '"$WINESERVER" -k 2>/dev/null; xvfb_stop' EXIT
"$root/scripts/wine-run" "$prefix" "$@"
