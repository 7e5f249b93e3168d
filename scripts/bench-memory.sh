#!/usr/bin/env bash
# Resident memory and mapped libraries of the real tinko: idle, after a wave sound, while and
# after a MIDI tune and after a video clip (just after each, and 30 s after the tune and the
# clip), beside bucklespring's when it runs on the same display. The synthesizer's process
# (win16-synth) is reported on its own lines while it runs.
#   scripts/bench-memory.sh [BUILD_DIR]
# Sounds really play, on SDL's dummy audio device. Headless unless WIN16_DISPLAY=sdl (then on
# the X display of the environment, see scripts/x-session.sh).
set -uo pipefail
build=${1:-build}
bin=$(cd "$build/bin" && pwd)
media=$(cd "$build/data/media" 2>/dev/null && pwd || true)
work=$(mktemp -d /tmp/tinko-memory-XXXXXX)
pid=""
buckle=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$buckle" ] && kill "$buckle" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/run"
mkdir "$work/win"
export XDG_RUNTIME_DIR=$work/run WIN16_WINDIR=$work/win
export WIN16_DISPLAY=${WIN16_DISPLAY:-headless} WIN16_AUDIO=sdl SDL_AUDIODRIVER=dummy
export WIN16_TRACE=sound WIN16_TRACE_FILE=$work/trace  # for the device's period
display=$WIN16_DISPLAY
{
  echo "[appsounds]"
  echo "AppOpen=$bin/TONE02.WAV"
  [ -n "$media" ] && echo "AppMaximize=$media/tune.mid" && echo "AppMinimize=$media/clip.avi"
} >"$work/win/tinko.ini"

libs() { awk '$6 ~ /\.so/ {print $6}' "/proc/$1/maps" | sort -u; }
figure() {  # LABEL PID
  echo "rss_kib display=$display $1 $(awk '/VmRSS/ {print $2}' "/proc/$2/status") libraries $(libs "$2" | wc -l)"
}
synth() {  # LABEL: tinko's synthesizer process, if any
  local s
  s=$(pgrep -P "$pid" -x win16-synth)
  if [ -n "$s" ]; then figure "$1_synth" "$s"; else echo "synth display=$display $1 none"; fi
}

"$bin/tinko" 2>"$work/err" &
pid=$!
"$bin/win16ctl" wait TinkoClass 5000 >/dev/null || { cat "$work/err" >&2; exit 1; }
sleep 2
figure idle "$pid"
echo "idle_libraries display=$display $(libs "$pid" | xargs -n1 basename | tr '\n' ' ')"

"$bin/win16demo" open sleep 300 close
sleep 1
figure after_wave "$pid"
period=$(grep -m1 -o 'device .* frames a period' "$work/trace" || true)
echo "audio_device display=$display ${period:-not opened}"
if [ -n "$media" ]; then
  "$bin/win16demo" open maximize sleep 2500 close &  # the 1.5 s tune, then its window closes
  sleep 1
  figure playing_midi "$pid"
  synth playing_midi
  wait $!
  figure after_midi "$pid"
  sleep 30
  figure 30s_after_midi "$pid"
  synth 30s_after_midi
  "$bin/win16demo" open minimize sleep 1500 close  # the 1 s clip
  figure after_clip "$pid"
  sleep 30
  figure 30s_after_clip "$pid"
  sleep 1
else
  echo "no generated media in $build/data/media: no MIDI and clip figures"
fi

if [ -n "${DISPLAY:-}" ] && [ -x /usr/games/buckle ]; then
  ALSOFT_DRIVERS=null /usr/games/buckle >/dev/null 2>&1 &
  buckle=$!
  sleep 2
  kill -0 "$buckle" 2>/dev/null && echo "bucklespring: $(figure idle "$buckle" | cut -d' ' -f3-)"
fi
