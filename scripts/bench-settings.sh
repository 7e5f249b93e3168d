#!/usr/bin/env bash
# Start-up of the real tinko with a large tinko.ini: time from process start to the SystemStart
# sound (median of 3 starts) for settings files of 1, 10 and 50 MB of program sections.
#   scripts/bench-settings.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
bin=$(cd "$build/bin" && pwd)
work=$(mktemp -d /tmp/tinko-settings-XXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/run"
mkdir "$work/win"
export XDG_RUNTIME_DIR=$work/run WIN16_WINDIR=$work/win WIN16_DISPLAY=headless WIN16_FAULTS=none

now_ms() { date +%s%3N; }

# Milliseconds since the epoch of the first "start" in the sound log of $1, once there is one.
first_start() {
  for _ in $(seq 1 6000); do
    if [ -s "$1/sound.log" ] && grep -q '"event":"start"' "$1/sound.log"; then
      grep -m1 '"event":"start"' "$1/sound.log" | sed -E 's/.*"t":([0-9]+).*/\1/'
      return 0
    fi
    sleep 0.01
  done
  return 1
}

for mb in 1 10 50; do
  # The sixteen defaults first, then program sections up to the size.
  "$bin/tinko" >/dev/null 2>&1 &
  pid=$!
  "$bin/win16ctl" wait TinkoClass 10000 >/dev/null
  "$bin/win16ctl" post TinkoClass WM_CLOSE >/dev/null
  wait "$pid" || true
  pid=""
  awk -v bytes=$((mb << 20)) 'BEGIN {
    for (i = 0; n < bytes; i++) {
      s = sprintf("[/usr/lib/program%d/bin/app]\nAppOpen=/usr/share/sounds/open%d.wav\nAppClose=\n", i, i)
      printf "%s", s; n += length(s)
    } }' >>"$work/win/tinko.ini"
  sleep 0.2  # older than a clock tick: the profile reader may keep it
  times=()
  for i in 1 2 3; do
    cap=$work/cap$mb-$i
    t0=$(now_ms)
    WIN16_AUDIO=capture:$cap "$bin/tinko" >/dev/null 2>&1 &
    pid=$!
    t1=$(first_start "$cap") || { echo "${mb} MB: no SystemStart sound"; break; }
    times+=($((t1 - t0)))
    "$bin/win16ctl" post TinkoClass WM_CLOSE >/dev/null 2>&1 || kill "$pid"
    wait "$pid" || true
    pid=""
  done
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  echo "tinko.ini of ${mb} MB: ${sorted[1]:-?} ms from start to the SystemStart sound (median of 3)"
  rm -f "$work/win/tinko.ini"
done
