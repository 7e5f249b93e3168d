#!/usr/bin/env bash
# CI's checks after `make test`, each in a build directory of its own, with clang and warnings as
# errors:
#   format  every C and C++ file as .clang-format lays it out (Debian's clang-format)
#   asan  AddressSanitizer + UndefinedBehaviorSanitizer over the unit and end-to-end tests
#   tsan  ThreadSanitizer over the tests of the threaded parts (mixer, audio devices, video,
#         synthesizer process, fault readers, station server)
#   fuzz  each libFuzzer target for FUZZ_SECONDS
# Usage: scripts/ci-checks.sh [stage...] (all four by default). Prints each stage's time.
# tsan builds with GCC (clang's shared runtime crashed in malloc before main) and suppresses
# nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SECONDS=${FUZZ_SECONDS:-30}
JOBS=${JOBS:-$(nproc)}
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=(format asan tsan fuzz)

need=()
for p in clang clang-format llvm libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# Line tables are enough for the sanitizers' reports and much quicker to build than full -g.
configure() {
  local dir=$1
  shift
  local cxx=${CXX:-clang++} lines=-gline-tables-only
  [[ $cxx == g++* ]] && lines=-g1
  CC=${CC:-clang} CXX=$cxx cmake -S . -B "$dir" -G Ninja -DWIN16_WERROR=ON -DWIN16_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 $lines" "$@" >/dev/null
}

# The crash tests need their programs to die of the signal, not of the sanitizer's report of it;
# the installed programs find the sanitizer's runtime on the library path.
signals=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0
export ASAN_OPTIONS=detect_leaks=0:$signals
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:$signals
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:$signals
LD_LIBRARY_PATH=$(clang -print-runtime-dir 2>/dev/null)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export LD_LIBRARY_PATH

# Layout is checked, never changed here: `git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i`
# lays the tree out again.
format() {
  git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run --Werror
}

asan() {
  configure build-asan -DWIN16_SANITIZE=address,undefined
  cmake --build build-asan -j "$JOBS"
  (cd build-asan && ctest -L 'unit|e2e' --output-on-failure -j "$JOBS" --timeout 300)
}

# Tests of the parts that run threads of their own, run as programs (no ctest discovery).
threaded_tests=(mmsystem_wave_test mmsystem_sound_test mmsystem_sdl_test mci_video_test
                mci_sequencer_test mci_synth_test toolhelp_tests station_transport_tests
                station_tests)
tsan() {
  CC=gcc CXX=g++ configure build-tsan -DWIN16_SANITIZE=thread
  cmake --build build-tsan -j "$JOBS" --target "${threaded_tests[@]}"
  local failed=()
  for t in "${threaded_tests[@]}"; do
    echo "-- $t"
    (cd build-tsan/tests && "./$t" --gtest_brief=1) || failed+=("$t")
  done
  [ ${#failed[@]} -eq 0 ] || { echo "tsan: failed: ${failed[*]}" >&2; return 1; }
}

fuzz() {
  configure build-fuzz -DWIN16_FUZZ=ON -DWIN16_TESTS=OFF
  local targets
  targets=$(ninja -C build-fuzz -t targets all | sed -n 's/^\(fuzz_[a-z_]*\): phony$/\1/p')
  # shellcheck disable=SC2086
  cmake --build build-fuzz -j "$JOBS" --target $targets
  mkdir -p build-fuzz/corpora
  # JOBS at a time; the seeds in fuzz/<area>/corpus are read, new inputs go to build-fuzz.
  printf '%s\n' $targets | xargs -P "$JOBS" -I{} sh -c '
    t={}; out=build-fuzz/corpora/$t; mkdir -p "$out"
    seeds=$(dirname "$(grep -l "$t" fuzz/*/CMakeLists.txt | head -n1)")/corpus
    [ -d "$seeds" ] || seeds=
    if build-fuzz/bin/"$t" -max_total_time="$0" "$out" $seeds >"$out.log" 2>&1; then
      echo "-- $t: $(grep -o "Done [0-9]* runs" "$out.log"), nothing found"
    else
      echo "-- $t: FAILED"; tail -n 40 "$out.log"; exit 255
    fi' "$FUZZ_SECONDS"
}

for s in "${stages[@]}"; do
  started=$(date +%s)
  echo "== $s"
  "$s"
  echo "== $s: $(( $(date +%s) - started )) s"
done
