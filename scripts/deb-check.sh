#!/usr/bin/env bash
# The Debian package end to end, as a user meets it: `make deb`, lintian, install with apt,
# start Tinko from the menu entry's command and from the autostart entry's (on an Xvfb display
# of its own), then remove the package and check that nothing of it is left.
# Needs root or sudo: the package is installed on this machine for the length of the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
fail() { echo "deb-check: $*" >&2; exit 1; }
installed() { dpkg-query -W -f='${Status}' tinko 2>/dev/null | grep -q "ok installed"; }
installed && fail "a tinko package is installed already; remove it first"

started=$(date +%s)
make deb BUILD="$BUILD"
deb=$(realpath "$(ls -t "$BUILD"/tinko_*.deb | head -n1)")
echo "== $deb ($(du -h "$deb" | cut -f1))"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for want in libsdl2 libfreetype libfluidsynth libavformat libavcodec libswscale libswresample \
            libavutil libsystemd libpng libx11 libxcb libxi libxres fonts-wine soundfont; do
  grep -q "$want" <<<"$depends" || fail "Depends names no $want"
done
echo "== lintian"
lintian --fail-on error "$deb" || fail "lintian"

tmp=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  installed && $SUDO apt-get remove -y -qq --purge tinko >/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

echo "== apt-get install"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$deb" >/dev/null
for f in /usr/bin/tinko /usr/bin/win16ctl /usr/lib/tinko/libvornax.so /usr/lib/tinko/win16-synth \
         /usr/lib/tinko/TONE12.WAV \
         /usr/lib/tinko/TINKO.HLP /usr/share/man/man1/tinko.1.gz; do
  [ -e "$f" ] || fail "$f is not installed"
done

# A user's session: a display of its own, a fresh home, nothing of the build tree.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start"
mkdir -m 700 "$tmp/home" "$tmp/run"
user_env=(env -i HOME="$tmp/home" PATH=/usr/bin:/bin DISPLAY=":$(cat "$tmp/display")"
          XDG_RUNTIME_DIR="$tmp/run" WIN16_FAULTS=none)
# Starts the Exec line of a desktop file from the home directory, as a desktop would.
start_entry() {
  local exec_line
  exec_line=$(sed -n 's/^Exec=//p' "$1")
  (cd "$tmp/home" && exec "${user_env[@]}" "${@:2}" sh -c "exec $exec_line") \
    >"$tmp/out" 2>"$tmp/err" &
  tinko=$!
  "${user_env[@]}" win16ctl wait TinkoClass 15000 >/dev/null || fail "no Tinko window: $(cat "$tmp/err")"
}
close_tinko() {
  "${user_env[@]}" win16ctl post TinkoClass WM_CLOSE
  wait "$tinko" || fail "tinko exited with $?"
}
wait_for() {
  for _ in $(seq 100); do grep -q "$1" "$2" 2>/dev/null && return 0; sleep 0.1; done
  fail "waited for $1 in $2"
}

echo "== the menu entry: $(grep ^Exec= /usr/share/applications/io.github.tinko.Tinko.desktop)"
start_entry /usr/share/applications/io.github.tinko.Tinko.desktop WIN16_AUDIO="capture:$tmp/capture"
wait_for '"event":"start".*/usr/lib/tinko/TONE01.WAV' "$tmp/capture/sound.log"
grep -q "SystemStart=/usr/lib/tinko/TONE01.WAV" "$tmp/home/.config/win16/tinko.ini" ||
  fail "the defaults do not name the installed sounds"
"${user_env[@]}" win16ctl list | tee "$tmp/list" | grep -q 'TinkoClass "Tinko!" [0-9]* visible' ||
  fail "Tinko is not showing: $(cat "$tmp/list")"
close_tinko
wait_for '"event":"end".*/usr/lib/tinko/TONE08.WAV' "$tmp/capture/sound.log"

echo "== the autostart entry: $(grep ^Exec= /usr/share/tinko/autostart.desktop)"
start_entry /usr/share/tinko/autostart.desktop
"${user_env[@]}" win16ctl list | tee "$tmp/list" | grep -q 'TinkoClass "Tinko!" [0-9]* hidden iconic' ||
  fail "Tinko did not start hidden: $(cat "$tmp/list")"
close_tinko
echo "its standard error, with this machine's sound:"
sed 's/^/  /' "$tmp/err"
grep -q "ALSA lib" "$tmp/err" && fail "ALSA's own lines came through"

echo "== apt-get remove --purge"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq --purge tinko >/dev/null
installed && fail "still installed"
for f in /usr/bin/tinko /usr/bin/win16ctl /usr/lib/tinko /usr/share/tinko \
         /usr/share/applications/io.github.tinko.Tinko.desktop /usr/share/doc/tinko; do
  [ -e "$f" ] && fail "$f is left after removal"
done
[ -f "$tmp/home/.config/win16/tinko.ini" ] || fail "the user's settings went with the package"
echo "deb-check: all good in $(( $(date +%s) - started )) s"
