#!/usr/bin/env bash
# Event-to-sound latency and CPU per key press on a private X server, beside bucklespring; then
# a storm of 200 windows opened and closed, three rounds.
#   scripts/bench-desktop.sh [BUILD_DIR]
set -uo pipefail
build=${1:-build}
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: no desktop figures"
  exit 0
fi
python3 "$(dirname "$0")/../bench/desktop/desktop_latency.py" "$build/bin" 1000
echo "== desktop storm"
python3 "$(dirname "$0")/../bench/desktop/desktop_storm.py" "$build/bin" 200 3
