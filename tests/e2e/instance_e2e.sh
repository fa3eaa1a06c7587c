#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end with the real app, inside session.sh --x (offscreen, but with
# an X display at hand): a second launch on the same session and data hands
# over to the running copy, which is asked to come to the front, and exits at
# once, saying so; lock-screen play and pause with no sound loaded write
# nothing; without a bus, a lock file that no running copy holds never keeps
# the app from starting, whatever it holds; then an X display that does not
# answer, or that answers the app's own check and refuses Qt's connection
# right after, ends the app with one line and a plain non-zero status, no
# abort.
#   instance_e2e.sh <app>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=waiting.sh
source "$here/waiting.sh"
app=$1

out=$(mktemp -d "${TMPDIR:-/tmp}/hv-instance.XXXXXX")
first_pid=
proxy_pid=
cleanup() {
  for pid in "$first_pid" "$proxy_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$out"
}
trap cleanup EXIT
show_logs() {
  for log in "$out"/*.log; do echo "--- $log"; cat "$log"; done
}

mkdir -p "$out/config/hushvale" "$out/data" "$out/cache"
export HOME=$out XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data XDG_CACHE_HOME=$out/cache
export QT_QPA_PLATFORM=offscreen
printf '[General]\nisSkipName=true\n' >"$out/config/hushvale/preferences.ini"

name_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.hushvale.Hushvale 2>/dev/null | grep -q 'boolean true'
}

echo "1. the first copy starts and owns the app's name on the session bus"
QT_LOGGING_RULES="hushvale.instance.debug=true" "$app" >"$out/first.log" 2>"$out/first.err.log" &
first_pid=$!
wait_for 10 name_owned || fail "the first copy does not own org.hushvale.Hushvale"

echo "2. a second launch hands over and exits"
code=0
timeout 20 "$app" >"$out/second.log" 2>"$out/second.err.log" || code=$?
[ "$code" = 0 ] || fail "the second launch exited with $code"
[ "$(cat "$out/second.log")" = "Hushvale is already running; its window was brought to the front." ] \
  || fail "the second launch said: $(cat "$out/second.log")"
wait_for 10 grep -q "asked to come to the front" "$out/first.err.log" || fail "the first copy was not asked to come forward"
kill -0 "$first_pid" 2>/dev/null || fail "the first copy went away"

echo "3. with no sound loaded, lock-screen play and pause leave no line behind"
lines=$(wc -l <"$out/first.err.log")
for method in Play Pause PlayPause; do
  dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.hushvale /org/mpris/MediaPlayer2 \
    "org.mpris.MediaPlayer2.Player.$method" >/dev/null || fail "$method was not answered"
done
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.hushvale /org/mpris/MediaPlayer2 \
  org.freedesktop.DBus.Peer.Ping >/dev/null || fail "the app does not answer"
[ "$(wc -l <"$out/first.err.log")" = "$lines" ] || fail "lines were written: $(tail -n +$((lines + 1)) "$out/first.err.log")"
[ ! -s "$out/first.log" ] || fail "console lines were written: $(cat "$out/first.log")"
kill "$first_pid"; wait "$first_pid" 2>/dev/null || true; first_pid=

echo "4. without a session bus a second copy still stays out of the store"
nobus="unix:path=$out/no-bus"
DBUS_SESSION_BUS_ADDRESS=$nobus "$app" >"$out/alone.log" 2>"$out/alone.err.log" &
first_pid=$!
lock_held_by_first() { [ "$(head -n 1 "$out/data/hushvale/running.lock" 2>/dev/null)" = "$first_pid" ]; }
wait_for 10 lock_held_by_first || fail "the first copy without a bus took no lock"
code=0
DBUS_SESSION_BUS_ADDRESS=$nobus timeout 20 "$app" >"$out/alone-second.log" 2>"$out/alone-second.err.log" || code=$?
[ "$code" = 1 ] || fail "the second copy without a bus exited with $code"
grep -qx "hushvale: another copy is already running; not starting a second one." "$out/alone-second.err.log" \
  || fail "the second copy without a bus said: $(cat "$out/alone-second.err.log")"
kill -0 "$first_pid" 2>/dev/null || fail "the first copy without a bus went away"
# A copy that was killed leaves its lock behind; the next launch takes it over.
kill -9 "$first_pid"; wait "$first_pid" 2>/dev/null || true; first_pid=
DBUS_SESSION_BUS_ADDRESS=$nobus "$app" >"$out/after-kill.log" 2>"$out/after-kill.err.log" &
first_pid=$!
wait_for 10 lock_held_by_first || fail "a launch after a killed copy did not take the lock: $(cat "$out/after-kill.err.log")"
kill "$first_pid"; wait "$first_pid" 2>/dev/null || true; first_pid=

echo "5. without a bus, a lock file that no running copy holds never blocks the start"
# Each row: a lock file as something other than a live copy left it.
lock_row() {
  local name=$1; shift
  local data=$out/lock-$name
  mkdir -p "$data/hushvale"
  "$@" "$data/hushvale/running.lock"
  XDG_DATA_HOME=$data DBUS_SESSION_BUS_ADDRESS=$nobus "$app" >"$out/lock-$name.log" 2>"$out/lock-$name.err.log" &
  first_pid=$!
  app_pid=$first_pid
  # The history store is opened only past the lock.
  wait_for 15 test -s "$data/hushvale/Model.sqlite" || fail "$name lock file: the app did not start"
  app_pid=
  kill "$first_pid"; wait "$first_pid" 2>/dev/null || true; first_pid=
  echo "   $name: started"
}
empty_file() { : >"$1"; }
garbage_file() { printf '\377\000 not a lock \001\n\n' >"$1"; }
a_folder() { mkdir "$1"; }
other_host() { printf '%s\nhushvale\nanother-host.example\n' "$$" >"$1"; }
dead_copy() { printf '%s\nhushvale\n%s\n' 999999999 "$(hostname)" >"$1"; }
lock_row empty empty_file
lock_row garbage garbage_file
lock_row folder a_folder
lock_row other-host other_host
lock_row dead-copy dead_copy

echo "6. an X display that does not answer: one line, a plain non-zero status"
display=99
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
code=0
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=":$display" timeout 20 "$app" \
  >"$out/display.log" 2>"$out/display.err.log" || code=$?
[ "$code" != 0 ] && [ "$code" -lt 128 ] || fail "the app ended with status $code"
[ "$(wc -l <"$out/display.err.log")" = 1 ] || fail "not one line on the error output"
grep -q "cannot open the display \":$display\"" "$out/display.err.log" || fail "no display message"
echo "   $(cat "$out/display.err.log") (status $code)"

echo "7. a Wayland display that does not answer, and no X: the same"
code=0
env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY=hv-no-compositor timeout 20 "$app" \
  >"$out/wayland.log" 2>"$out/wayland.err.log" || code=$?
[ "$code" != 0 ] && [ "$code" -lt 128 ] || fail "the app ended with status $code"
[ "$(wc -l <"$out/wayland.err.log")" = 1 ] || fail "not one line on the error output"
grep -q 'cannot open the Wayland display "hv-no-compositor"' "$out/wayland.err.log" || fail "no Wayland display message"
echo "   $(cat "$out/wayland.err.log") (status $code)"

echo "8. an X display that answers the app's own check, then refuses Qt: the same"
# The real display behind a door that lets one client in.
exec {to_proxy}> >(exec /usr/bin/python3 "$here/refusingdisplay.py" 60 >"$out/proxy.out" 2>"$out/proxy.err")
proxy_pid=$!
wait_for 10 test -s "$out/proxy.out" || fail "the refusing display did not start: $(cat "$out/proxy.err")"
refusing=127.0.0.1:$(head -n 1 "$out/proxy.out")
code=0
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$refusing" timeout 20 "$app" \
  >"$out/refused.log" 2>"$out/refused.err.log" || code=$?
exec {to_proxy}>&-
[ "$code" = 2 ] || fail "the app ended with status $code: $(cat "$out/refused.err.log")"
[ "$(cat "$out/refused.err.log")" = "hushvale: cannot open the display \"$refusing\"; start it from a graphical session." ] \
  || fail "the app said: $(cat "$out/refused.err.log")"
echo "   $(cat "$out/refused.err.log") (status $code)"

echo "PASS"
