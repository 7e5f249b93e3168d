#!/usr/bin/env bash
# Prints every benchmark's figures: the Google Benchmark programs, then the whole-process ones.
#   scripts/bench.sh [BUILD_DIR]
set -uo pipefail
build=${1:-build}
for b in "$build"/bench/*_bench "$build"/bin/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 2>&1 | grep -E '^(BM_|[A-Za-z_]+/)' || true
done
echo "== start-up, idle memory and CPU"
"$(dirname "$0")/bench-startup.sh" "$build"
for s in "$(dirname "$0")"/bench-*.sh; do
  [ "$(basename "$s")" = bench-startup.sh ] && continue
  echo "== $(basename "$s" .sh)"
  "$s" "$build"
done
