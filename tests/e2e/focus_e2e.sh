#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, inside `session.sh --x` with the accessibility bus and a real
# notification server (dunst): with a 1-minute work length in the
# preferences file, a screen reader's presses open the timer and start it;
# the real minute passes; dunst shows "finshed work time!!"; the timer has
# moved on to the break; and the Study & Foucs tab's statistics say 1 minute
# of focus and 1 completed period, and the chart reads today's bar so.
#   focus_e2e.sh <app> <output folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=waiting.sh
source "$here/waiting.sh"
app=$1
out=$2

rm -rf "$out"
mkdir -p "$out/config/hushvale" "$out/data" "$out/cache" "$out/shown"
export HOME=$out XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data XDG_CACHE_HOME=$out/cache
printf '[General]\nisSkipName=true\nworkMinutes=1\n' >"$out/config/hushvale/preferences.ini"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# dunst runs this for every notification it shows.
cat >"$out/record.sh" <<SCRIPT
#!/bin/sh
file="$out/shown/\$(date +%s%N).txt"
printf 'app=%s\nsummary=%s\nbody=%s\n' "\$DUNST_APP_NAME" "\$DUNST_SUMMARY" "\$DUNST_BODY" >"\$file.part"
mv "\$file.part" "\$file"
SCRIPT
chmod +x "$out/record.sh"
printf '[global]\n    font = DejaVu Sans 10\n[record]\n    summary = "*"\n    script = %s\n' "$out/record.sh" >"$out/dunstrc"

dunst_pid=
bus_pid=
app_pid=
cleanup() {
  for pid in "$app_pid" "$bus_pid" "$dunst_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
}
trap cleanup EXIT

show_logs() {
  import -window root "$out/failure.png" 2>/dev/null || true
  echo "--- shown:"; cat "$out"/shown/*.txt 2>/dev/null || true
  echo "--- app output"; tail -n 40 "$out/app.log" 2>/dev/null || true
  echo "--- app errors"; tail -n 40 "$out/app.err" 2>/dev/null || true
  echo "--- dunst"; tail -n 20 "$out/dunst.log" 2>/dev/null || true
}
atspi() { /usr/bin/python3 "$here/atspi.py" "$@"; }
press() { atspi press "$1" >/dev/null 2>&1; }
shows() { atspi name "$1" >/dev/null 2>&1; }
revealed() { atspi reveal "$1" >/dev/null 2>&1; }
server_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'
}
shown_count() { find "$out/shown" -name '*.txt' | wc -l; }
find_window() { xdotool search --onlyvisible --name '^Hushvale$' >/dev/null 2>&1; }

echo "1. a notification server, the accessibility bus and the app (work length 1 minute)"
dunst -config "$out/dunstrc" >"$out/dunst.log" 2>&1 &
dunst_pid=$!
wait_for 10 server_up || fail "dunst did not take org.freedesktop.Notifications"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/atspi.log" 2>&1 &
bus_pid=$!
a11y_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_for 10 a11y_bus || fail "the accessibility bus did not start"
"$app" >"$out/app.log" 2>"$out/app.err" &
app_pid=$!
wait_for 15 find_window || fail "no visible window named Hushvale"

echo "2. the Study & Foucs tab and the timer at 1:0"
wait_for 20 atspi center "Study & Foucs" >/dev/null || fail "no tab named 'Study & Foucs'"
read -r tab_x tab_y < <(atspi center "Study & Foucs")
xdotool mousemove "$tab_x" "$tab_y" click 1
wait_for 10 press "Pomodoro Timer" || fail "no button named 'Pomodoro Timer' to press"
wait_for 10 shows "1:0" || fail "the timer does not show the 1-minute work length (1:0)"
shows "Work time" || fail "the timer's title is not 'Work time'"

echo "3. Play, and the real minute"
press "Play" || fail "no button named Play to press"
wait_for 5 shows "Pause" || fail "the button does not say Pause after Play"
wait_for 75 shows "Break time" || fail "the timer did not move on to the break after a minute"
shows "Work periods completed: 1" || fail "the timer does not count the completed work period"
import -window root "$out/timer-break.png"

echo "4. the notification was delivered"
wait_for 10 test "$(shown_count)" -ge 1 || fail "no notification was shown"
[ "$(shown_count)" = 1 ] || fail "$(shown_count) notifications were shown, not 1"
file=$(find "$out/shown" -name '*.txt' | head -n 1)
grep -qx 'app=Hushvale' "$file" || fail "the notification's sender is not Hushvale"
grep -qx 'summary=finshed work time!!' "$file" || fail "the notification's title is not 'finshed work time!!'"
grep -qx 'body=Press here to start Break time!!' "$file" || fail "the notification's body is not the work period's"

echo "5. back on the tab, the statistics show 1 min"
press "Back" || fail "no Back button on the timer"
wait_for 10 revealed "Today: 1 min of focus, 1 completed period" || fail "the statistics do not show 1 min and 1 period"
# The day runs from 4:00, and is read in English.
today=$(LC_ALL=C date -d '-4 hours' '+%A %-d %B')
revealed "$today: 1 minute of focus, 1 completed period" || fail "today's bar is not read as '$today: 1 minute of focus, 1 completed period'"
import -window root "$out/statistics.png"
echo PASS
