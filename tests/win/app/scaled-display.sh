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
"$root/scripts/wine-prefix" "$prefix" "$dpi" || exit 1
xvfb_start "$screen"
trap 'wine_server -k 2>/dev/null; xvfb_stop' EXIT
"$root/scripts/wine-run" "$prefix" "$@"
