#!/usr/bin/env bash
# Whole-process figures of the real tinko: time from process start to the SystemStart sound
# (median of 10 starts), resident memory when idle, and CPU time over 10 idle seconds.
#   scripts/bench-startup.sh [BUILD_DIR]
# Headless with capture audio in a private runtime and Windows directory; with
# WIN16_DISPLAY=sdl, on the X display of the environment (scripts/x-session.sh gives one).
# WIN16_BENCH_USER=NAME runs tinko as that user (for a root shell: desktops do not run as root,
# and Xlib caches some of its start-up work for users only).
set -euo pipefail
build=${1:-build}
bin=$(cd "$build/bin" && pwd)
work=$(mktemp -d /tmp/tinko-startup-XXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/run"
mkdir "$work/win"
export XDG_RUNTIME_DIR=$work/run WIN16_WINDIR=$work/win
as=()
user=${WIN16_BENCH_USER:-}
if [ -n "$user" ]; then
  mkdir -m 700 "$work/home"
  chown -R "$user" "$work"
  chmod 755 "$work"
  export HOME=$work/home
  as=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
fi
export WIN16_DISPLAY=${WIN16_DISPLAY:-headless}
display=$WIN16_DISPLAY
audio=${WIN16_AUDIO:-}

now_ms() { date +%s%3N; }

# Starts tinko with its sound log in $1; sets pid.
start() {
  export WIN16_AUDIO=${audio:-capture:$1}
  [ -n "$user" ] && mkdir -p "$1" && chown "$user" "$1"
  "${as[@]}" "$bin/tinko" >"$work/out" 2>"$work/err" &
  pid=$!
}

stop() {
  "${as[@]}" "$bin/win16ctl" post TinkoClass WM_CLOSE >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

# Milliseconds since the epoch of the first "start" in a sound log, once there is one.
first_start() {
  local log=$1/sound.log
  for _ in $(seq 1 500); do
    if [ -s "$log" ] && grep -q '"event":"start"' "$log"; then
      grep -m1 '"event":"start"' "$log" | sed -E 's/.*"t":([0-9]+).*/\1/'
      return 0
    fi
    sleep 0.01
  done
  return 1
}

# CPU time of all the process's threads, in ms: what the start cost, whatever the machine's load.
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%d", ns / 1e6}'; }

median() {
  local sorted=($(printf '%s\n' "$@" | sort -n)) n=$#
  echo $(( (sorted[(n - 1) / 2] + sorted[n / 2]) / 2 )) "${sorted[0]}" "${sorted[n-1]}"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
times=()
cpus=()
for i in $(seq 0 10); do
  cap=$work/cap$i
  t0=$(now_ms)
  start "$cap"
  if [ -n "$audio" ]; then
    echo "start-up time needs capture audio (WIN16_AUDIO is $audio)" >&2
    stop
    break
  fi
  t1=$(first_start "$cap") || { echo "run $i: no SystemStart sound" >&2; cat "$work/err" >&2; stop; exit 1; }
  "${as[@]}" "$bin/win16ctl" wait TinkoClass 5000 >/dev/null
  sleep 0.5
  # The first start writes the settings file and fills the page cache: not counted.
  if [ "$i" -gt 0 ]; then
    times+=($((t1 - t0)))
    cpus+=($(cpu_ms "$pid"))
  fi
  stop
done
if [ ${#times[@]} -gt 0 ]; then
  read -r med lo hi <<<"$(median "${times[@]}")"
  echo "startup_to_systemstart_ms display=$display${user:+ user=$user} median=$med min=$lo max=$hi runs=${#times[@]}"
  read -r med lo hi <<<"$(median "${cpus[@]}")"
  echo "startup_cpu_ms display=$display${user:+ user=$user} median=$med min=$lo max=$hi (all threads, start to idle)"
fi

start "$work/idle"
"${as[@]}" "$bin/win16ctl" wait TinkoClass 5000 >/dev/null
sleep 2  # let SystemStart end
rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
echo "idle_rss_kib display=$display $rss"
tick=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' /proc/$pid/stat; }
c0=$(cpu)
sleep 10
c1=$(cpu)
echo "idle_cpu_ms_over_10s display=$display $(( (c1 - c0) * 1000 / tick ))"
stop
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
