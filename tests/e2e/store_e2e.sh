#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end with the real app, inside `session.sh --x` with the
# accessibility bus: a listening history that cannot be used ends the start
# as a program ends, never with an abort. For each hostile store (a file that
# is not a database, another process keeping the file locked for longer than
# the start waits, a read-only data folder, a full disk at the first start)
# the app prints the "Unresolved error" line, shows a window that names the
# file and what is wrong (read over AT-SPI, as a screen reader reads it),
# and after Quit ends with status 1 and no core dump. Without a display to
# show it on (offscreen) the line and status 1 come at once. A lock let go
# while the start waits lets the app start. A preferences.ini that is a
# named pipe or a link to /dev/zero does not hold the start up.
#   store_e2e.sh <app> <history helper> <store locker> <at-spi-bus-launcher> <output folder>
# The output folder (emptied first) keeps each run's logs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=waiting.sh
source "$here/waiting.sh"
app=$1
helper=$2
locker=$3
bus_launcher=$4
out=$5

rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_MESSAGE_PATTERN

bus_pid=
app_pid=
holder_pid=
hold_fd=
cleanup() {
  for pid in "$app_pid" "$holder_pid" "$bus_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
}
trap cleanup EXIT

run=
show_logs() {
  [ -n "$run" ] || return 0
  import -window root "$run/failure.png" 2>/dev/null || true
  for log in "$run"/*.log; do echo "--- $log"; tail -n 40 "$log"; done
}
atspi() { /usr/bin/python3 "$here/atspi.py" "$@"; }
regex_quote() { printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g'; }

# A fresh home for one run: $run/{config,data,cache}, name entry skipped.
fresh_run() {
  run=$out/$1
  mkdir -p "$run/config/hushvale" "$run/data/hushvale" "$run/cache" "$run/cwd"
  printf '[General]\nisSkipName=true\n' >"$run/config/hushvale/preferences.ini"
  store=$run/data/hushvale/Model.sqlite
}

# Starts the app on $run's folders in its own working folder, with core
# dumps allowed, so that an abort would leave a core file there. Arguments
# go before the app (unshare and its set-up).
start_app() {
  (
    cd "$run/cwd"
    ulimit -c unlimited 2>/dev/null || true
    # Only the script may hold the lock holder's input open.
    if [ -n "${hold_fd:-}" ]; then exec {hold_fd}>&-; fi
    export HOME=$run XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data XDG_CACHE_HOME=$run/cache
    exec "$@" "$app"
  ) >"$run/app.log" 2>"$run/app.err.log" &
  app_pid=$!
}

# The app has shown its window about the store: its texts over AT-SPI.
expect_unusable_store_window() {
  local reason=$1
  local problem
  problem="The listening history could not be opened \\($(regex_quote "$store")\\): $(regex_quote "$reason")\\."
  wait_for 30 atspi name "$problem" >/dev/null || fail "no window saying: $problem"
  atspi name "Hushvale cannot open its listening history" >/dev/null || fail "no heading in the window"
  echo "   shown: $(atspi name "$problem")"
}

# Quit pressed: status 1, the one line, no core file.
expect_clean_stop() {
  local reason=$1
  atspi press Quit || fail "no Quit to press"
  local code=0
  wait "$app_pid" || code=$?
  app_pid=
  [ "$code" = 1 ] || fail "the app ended with status $code, not 1"
  [ -z "$(ls -A "$run/cwd")" ] || fail "left behind: $(ls "$run/cwd")"
  local line="Unresolved error Could not open the listening history $store: $reason"
  grep -qF -- "$line" "$run/app.err.log" || fail "no line \"$line\""
  [ ! -s "$run/app.log" ] || fail "console lines were written: $(cat "$run/app.log")"
}

# A mount namespace of its own for what follows, as root or not.
if [ "$(id -u)" = 0 ]; then namespace=(unshare --mount --); else namespace=(unshare --user --map-current-user --mount --); fi

echo "1. the accessibility bus"
"$bus_launcher" --launch-immediately >"$out/atspi.log" 2>&1 &
bus_pid=$!
a11y_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_for 10 a11y_bus || fail "the accessibility bus did not start"

echo "2. a store that is not a database"
fresh_run garbage
head -c 8192 /dev/urandom >"$store"
cp "$store" "$run/before"
start_app
expect_unusable_store_window "file is not a database"
expect_clean_stop "file is not a database"
cmp -s "$store" "$run/before" || fail "the file was changed"

# Another process holds the store's lock, readers kept out too, until
# let_go closes its standard input.
hold_lock() {
  "$helper" record "$store" 1 >/dev/null
  mkfifo "$run/hold"
  "$locker" "$store" everyone <"$run/hold" >"$run/holder.log" 2>&1 &
  holder_pid=$!
  exec {hold_fd}>"$run/hold"
  wait_for 10 grep -qx held "$run/holder.log" || fail "the lock was not taken"
}
let_go() {
  exec {hold_fd}>&-
  hold_fd=
  wait "$holder_pid" || fail "the lock holder failed"
  holder_pid=
}

echo "3. another process keeps the store locked past the wait"
fresh_run locked
hold_lock
start_app
expect_unusable_store_window "database is locked"
expect_clean_stop "database is locked"
let_go

echo "4. a read-only data folder"
fresh_run readonly
start_app "${namespace[@]}" sh -c 'mount -t tmpfs -o size=1m tmpfs "$1" && mkdir "$1/hushvale" && mount -o remount,ro "$1" && shift && exec "$@"' \
  sh "$run/data"
expect_unusable_store_window "unable to open database file"
expect_clean_stop "unable to open database file"

echo "5. a full disk at the first start"
fresh_run full
start_app "${namespace[@]}" sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" && mkdir "$1/hushvale" && { dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null || true; } && shift && exec "$@"' \
  sh "$run/data"
expect_unusable_store_window "database or disk is full"
expect_clean_stop "database or disk is full"

echo "6. no display to show the window on: the line and status 1 at once"
fresh_run offscreen
printf 'not a database\n' >"$store"
code=0
(
  cd "$run/cwd"
  ulimit -c unlimited 2>/dev/null || true
  export HOME=$run XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data XDG_CACHE_HOME=$run/cache QT_QPA_PLATFORM=offscreen
  exec timeout 30 "$app"
) >"$run/app.log" 2>"$run/app.err.log" || code=$?
[ "$code" = 1 ] || fail "the app ended with status $code, not 1"
[ -z "$(ls -A "$run/cwd")" ] || fail "left behind: $(ls "$run/cwd")"
grep -qF "Unresolved error Could not open the listening history $store: file is not a database" "$run/app.err.log" \
  || fail "no Unresolved error line"

echo "7. a lock let go while the start waits: the app starts"
fresh_run waited
hold_lock
QT_LOGGING_RULES="hushvale.history.debug=true" start_app
wait_for 10 grep -q "history store busy, trying again" "$run/app.err.log" || fail "the start did not wait for the store"
let_go
wait_for 30 atspi name "Home" >/dev/null || fail "the app did not start once the lock was let go"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=

echo "8. preferences.ini that would hold the start up"
for kind in fifo zero; do
  fresh_run "preferences-$kind"
  prefs=$run/config/hushvale/preferences.ini
  rm "$prefs"
  if [ "$kind" = fifo ]; then mkfifo "$prefs"; else ln -s /dev/zero "$prefs"; fi
  start_app
  shown() { xdotool search --onlyvisible --name '^Hushvale$' >/dev/null 2>&1; }
  wait_for 30 shown || fail "no window with preferences.ini as $kind"
  grep -qF "Preferences file $prefs is not readable as preferences; using defaults" "$run/app.log" \
    || fail "no line about preferences.ini"
  [ -e "$prefs.corrupt" ] || [ -L "$prefs.corrupt" ] || fail "preferences.ini was not set aside"
  kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=
done

echo "PASS"
