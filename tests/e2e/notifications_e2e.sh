#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end with a real notification server (dunst) inside `session.sh --x`:
#  1. a 2-second request is scheduled and the scheduling process is
#     SIGKILLed at once; dunst shows the notification with its title and body
#     about 2 s later;
#  2. a 5-second request is replaced by a 2-second one (each scheduling
#     process killed at once); exactly one notification is shown, the second.
# dunst runs a script of ours for every notification it shows, which records
# what and when; dunstctl's counts must agree.
#   notifications_e2e.sh <harness> <hushvale-notifier> <output folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=waiting.sh
source "$here/waiting.sh"
harness=$1
helper=$2
out=$3

rm -rf "$out"
mkdir -p "$out/shown"
export HOME=$out XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data XDG_CACHE_HOME=$out/cache

cat >"$out/record.sh" <<SCRIPT
#!/bin/sh
# dunst sets DUNST_* for the notification it shows.
file="$out/shown/\$(date +%s%N).txt"
{
  printf 'at=%s\n' "\$(date +%s.%N)"
  printf 'app=%s\n' "\$DUNST_APP_NAME"
  printf 'summary=%s\n' "\$DUNST_SUMMARY"
  printf 'body=%s\n' "\$DUNST_BODY"
  printf 'desktop-entry=%s\n' "\${DUNST_DESKTOP_ENTRY:-}"
} >"\$file.part"
mv "\$file.part" "\$file"
SCRIPT
chmod +x "$out/record.sh"
cat >"$out/dunstrc" <<CONFIG
[global]
    font = DejaVu Sans 10
[record]
    summary = "*"
    script = $out/record.sh
CONFIG

dunst_pid=
harness_pid=
cleanup() {
  for pid in "$harness_pid" "$dunst_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
}
trap cleanup EXIT

show_logs() {
  echo "--- shown:"; cat "$out"/shown/*.txt 2>/dev/null || true
  echo "--- dunst log:"; tail -n 30 "$out/dunst.log" || true
}

server_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'
}
shown_count() { find "$out/shown" -name '*.txt' | wc -l; }
field() { sed -n "s/^$2=//p" "$1"; }
# Helpers of this session still running (zombies waiting for a reaper do not count).
helper_real=$(readlink -f "$helper")
waiting_helpers() {
  local n=0 exe pid
  for exe in $(find /proc -mindepth 2 -maxdepth 2 -path '/proc/[0-9]*/exe' -lname "$helper_real" 2>/dev/null); do
    pid=${exe#/proc/}; pid=${pid%/exe}
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "--runtime-folder $XDG_RUNTIME_DIR " || continue
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = Z ] && continue
    n=$((n + 1))
  done
  echo "$n"
}

dunst -config "$out/dunstrc" >"$out/dunst.log" 2>&1 &
dunst_pid=$!
for _ in $(seq 100); do server_up && break; sleep 0.1; done
server_up || fail "dunst did not take org.freedesktop.Notifications"

# Starts the harness, waits for it to schedule, SIGKILLs it at once and
# prints the wall-clock time of the scheduling.
schedule_and_kill() {
  local log=$out/harness.$RANDOM.log
  "$harness" --helper "$helper" "$@" >"$log" 2>&1 &
  harness_pid=$!
  for _ in $(seq 100); do grep -q '^scheduled ' "$log" && break; sleep 0.05; done
  kill -KILL "$harness_pid"
  wait "$harness_pid" 2>/dev/null || true
  harness_pid=
  grep -q '^scheduled ' "$log" || { cat "$log" >&2; fail "the harness did not schedule"; }
  sed -n 's/^scheduled //p' "$log"
}

echo "1. 2-second request, scheduler SIGKILLed"
t0=$(schedule_and_kill --delay 2 --title "finshed work time!!" --body "Press here to start Break time!!")
[ "$(waiting_helpers)" = 1 ] || fail "expected one waiting process after the kill, found $(waiting_helpers)"
for _ in $(seq 80); do [ "$(shown_count)" -ge 1 ] && break; sleep 0.1; done
sleep 1 # a second notification would show up meanwhile
[ "$(shown_count)" = 1 ] || fail "expected one notification shown, got $(shown_count)"
file=$(find "$out/shown" -name '*.txt')
[ "$(field "$file" summary)" = "finshed work time!!" ] || fail "title: $(field "$file" summary)"
[ "$(field "$file" body)" = "Press here to start Break time!!" ] || fail "body: $(field "$file" body)"
[ "$(field "$file" app)" = "Hushvale" ] || fail "app name: $(field "$file" app)"
after=$(awk -v a="$(field "$file" at)" -v b="$t0" 'BEGIN { printf "%.2f", a - b }')
echo "   shown $after s after scheduling"
awk -v d="$after" 'BEGIN { exit !(d >= 1.9 && d <= 3.5) }' || fail "shown $after s after scheduling, not about 2 s"

# Closed, the shown notification's process has nothing left to wait for.
dunstctl close-all
for _ in $(seq 50); do [ "$(waiting_helpers)" = 0 ] && break; sleep 0.1; done
[ "$(waiting_helpers)" = 0 ] || fail "$(waiting_helpers) processes left after the notification was closed"

echo "2. a 5-second request replaced by a 2-second one"
rm -f "$out"/shown/*.txt
schedule_and_kill --delay 5 --title "first, 5 s" --body "replaced" >/dev/null
t0=$(schedule_and_kill --delay 2 --title "finshed Break time!!" --body "")
[ "$(waiting_helpers)" = 1 ] || fail "expected one waiting process after replacing, found $(waiting_helpers)"
# Past the first request's time, so it would have shown by now.
while awk -v t="$t0" -v now="$(date +%s.%N)" 'BEGIN { exit !(now < t + 6.5) }'; do sleep 0.2; done
[ "$(shown_count)" = 1 ] || fail "expected exactly one notification, got $(shown_count)"
file=$(find "$out/shown" -name '*.txt')
[ "$(field "$file" summary)" = "finshed Break time!!" ] || fail "title: $(field "$file" summary)"
after=$(awk -v a="$(field "$file" at)" -v b="$t0" 'BEGIN { printf "%.2f", a - b }')
echo "   shown $after s after scheduling"
awk -v d="$after" 'BEGIN { exit !(d >= 1.9 && d <= 3.5) }' || fail "shown $after s after scheduling, not about 2 s"

# dunst's own account: two shown in all, on screen or in its history.
total=0
for kind in displayed history waiting; do total=$((total + $(dunstctl count "$kind"))); done
[ "$total" = 2 ] || fail "dunstctl counts $total notifications, expected 2"
# A shown notification's process waits for a click until the server goes.
kill "$dunst_pid"
wait "$dunst_pid" 2>/dev/null || true
dunst_pid=
for _ in $(seq 50); do [ "$(waiting_helpers)" = 0 ] && break; sleep 0.1; done
[ "$(waiting_helpers)" = 0 ] || fail "$(waiting_helpers) notification processes left after the server went"
echo "PASS"
