#!/usr/bin/env bash
# Runs a command in a private desktop, as a user's would be: an Xvfb screen with the openbox
# window manager and, where D-Bus is installed, a session bus.
#   scripts/x-session.sh COMMAND [ARGS...]
# Exits 77 when Xvfb or openbox is missing.
set -uo pipefail
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
  echo "Xvfb and openbox are needed for a desktop" >&2
  exit 77
fi
bus=""
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-daemon >/dev/null; then
  # Its complaints (an fd limit it may not raise) are not ours to show.
  if out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null); then
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
    bus=$(sed -n 2p <<<"$out")
  fi
fi
numfile=$(mktemp /tmp/x-session-XXXXXX)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$numfile" 2>/dev/null &
xvfb=$!
for _ in $(seq 1 200); do
  [ -s "$numfile" ] && break
  sleep 0.05
done
export DISPLAY=:$(cat "$numfile")
rm -f "$numfile"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$@"
rc=$?
kill "$wm" "$xvfb" 2>/dev/null
wait "$wm" "$xvfb" 2>/dev/null
[ -n "$bus" ] && kill "$bus" 2>/dev/null
exit $rc
