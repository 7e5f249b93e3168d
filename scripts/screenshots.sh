#!/usr/bin/env bash
# Makes the README's pictures with the real program on the headless display:
# docs/tinko.png (system events), docs/tinko-generic.png (generic events), docs/about.png.
# It runs the installed Tinko (make install), so the pictures show the paths a user sees.
#   scripts/screenshots.sh [PREFIX]
set -euo pipefail
prefix=${1:-/usr/local}
[ -x "$prefix/bin/tinko" ] || { echo "no Tinko installed in $prefix: make install first" >&2; exit 1; }
docs=$(realpath "$(dirname "$0")/../docs")
tmp=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
export WIN16_DISPLAY=headless WIN16_AUDIO="capture:$tmp/capture" WIN16_WINDIR="$tmp/win" \
  XDG_RUNTIME_DIR="$tmp/run" WIN16_FAULTS=none WIN16_DESKTOP=none
cd "$tmp"
"$prefix/bin/tinko" &
pid=$!
ctl() { "$prefix/bin/win16ctl" "$@"; }
ctl wait TinkoClass 10000
sleep 0.5
ctl screenshot TinkoClass "$docs/tinko.png"
ctl press TinkoClass 205
sleep 0.3
ctl screenshot TinkoClass "$docs/tinko-generic.png"
ctl post TinkoClass WM_SYSCOMMAND 100
ctl wait '#32770' 5000
sleep 0.5
ctl screenshot '#32770' "$docs/about.png"
ctl key '#32770' VK_ESCAPE
ctl post TinkoClass WM_CLOSE
wait "$pid"
pid=
