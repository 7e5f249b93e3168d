#!/usr/bin/env bash
# Soak: 100,000 window events and 1,000,000 key presses through a running tinko (platform
# programs and X11 on a private X server); its memory, descriptors and threads before and after.
# Takes minutes, so `make bench` runs it only when asked: `make soak`, or scripts/bench.sh --soak.
#   scripts/bench-soak.sh [BUILD_DIR] [WINDOW_EVENTS] [KEY_PRESSES]
set -uo pipefail
build=${1:-build}
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: no soak figures"
  exit 0
fi
python3 "$(dirname "$0")/../bench/desktop/soak.py" "$build/bin" "${2:-100000}" "${3:-1000000}"
