#!/usr/bin/env bash
# Prints every benchmark's figures: the Google Benchmark programs, then the whole-process ones
# (start-up, memory and mapped libraries, key presses and window events on a desktop), each
# headless and with the SDL display on a private X desktop where Xvfb and openbox are installed.
# With --soak, also the soak (minutes long: millions of events through a running tinko).
#   scripts/bench.sh [BUILD_DIR] [--soak]
set -uo pipefail
soak=0
args=()
for a in "$@"; do
  if [ "$a" = --soak ]; then soak=1; else args+=("$a"); fi
done
build=${args[0]:-build}
here=$(dirname "$0")
for b in "$build"/bench/*_bench "$build"/bin/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 2>&1 | grep -E '^(BM_|[A-Za-z_]+/)' || true
done

have_desktop=0
command -v Xvfb >/dev/null && command -v openbox >/dev/null && have_desktop=1

echo "== start-up, idle memory and CPU"
"$here/bench-startup.sh" "$build"
if [ $have_desktop = 1 ]; then
  WIN16_DISPLAY=sdl "$here/x-session.sh" "$here/bench-startup.sh" "$build"
  if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
    WIN16_DISPLAY=sdl WIN16_BENCH_USER=nobody "$here/x-session.sh" "$here/bench-startup.sh" "$build"
  fi
else
  echo "Xvfb and openbox are not installed: no figures with the SDL display"
fi

echo "== memory and mapped libraries"
"$here/bench-memory.sh" "$build"
[ $have_desktop = 1 ] && WIN16_DISPLAY=sdl "$here/x-session.sh" "$here/bench-memory.sh" "$build"

for s in "$here"/bench-*.sh; do
  case "$(basename "$s")" in
    bench-startup.sh | bench-memory.sh) continue ;;
    bench-soak.sh) [ $soak = 1 ] || continue ;;
  esac
  echo "== $(basename "$s" .sh)"
  "$s" "$build"
done
