#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, inside `session.sh --x` with a window manager (openbox) and the
# accessibility bus: a click opens the Study & Foucs tab, a screen reader's
# presses open the timer and start it, xdotool minimises the window, and after
# some seconds in the background the restored timer shows the time left that
# the seconds since Play give, read as a screen reader reads it.
#   timer_e2e.sh <app> <output folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=waiting.sh
source "$here/waiting.sh"
app=$1
out=$2

rm -rf "$out"
mkdir -p "$out/config/hushvale" "$out/data" "$out/cache"
export HOME=$out XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data XDG_CACHE_HOME=$out/cache
printf '[General]\nisSkipName=true\n' >"$out/config/hushvale/preferences.ini"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

wm_pid=
bus_pid=
app_pid=
cleanup() {
  for pid in "$app_pid" "$bus_pid" "$wm_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
}
trap cleanup EXIT

show_logs() {
  import -window root "$out/failure.png" 2>/dev/null || true
  echo "--- app output"; cat "$out/app.log" 2>/dev/null || true
  echo "--- app errors"; tail -n 40 "$out/app.err" 2>/dev/null || true
}
atspi() { /usr/bin/python3 "$here/atspi.py" "$@"; }
press() { atspi press "$1" >/dev/null 2>&1; }
shows() { atspi name "$1" >/dev/null 2>&1; }
log_has() { grep -qx -- "$1" "$out/app.log"; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
find_window() {
  window=$(xdotool search --onlyvisible --name '^Hushvale$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
minimised() { xprop -id "$window" WM_STATE 2>/dev/null | grep -qi 'window state: Iconic'; }
normal() { xprop -id "$window" WM_STATE 2>/dev/null | grep -qi 'window state: Normal'; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# The time left that the timer shows, in seconds.
left() {
  local text
  text=$(atspi name '[0-9]+:[0-9]+') || return 1
  echo $(( 10#${text%%:*} * 60 + 10#${text##*:} ))
}

echo "1. a window manager, the accessibility bus and the app"
openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm_pid=$!
wait_for 10 wm_running || fail "openbox did not start"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/atspi.log" 2>&1 &
bus_pid=$!
# The app looks for the accessibility bus once, when it starts.
a11y_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_for 10 a11y_bus || fail "the accessibility bus did not start"
"$app" >"$out/app.log" 2>"$out/app.err" &
app_pid=$!
wait_for 15 find_window || fail "no visible window named Hushvale"

echo "2. a screen reader opens the Study & Foucs tab and the timer"
# A real click where AT-SPI places the tab, as a user would.
wait_for 20 atspi center "Study & Foucs" >/dev/null || fail "no tab named 'Study & Foucs'"
read -r tab_x tab_y < <(atspi center "Study & Foucs")
xdotool mousemove "$tab_x" "$tab_y" click 1
wait_for 10 press "Pomodoro Timer" || fail "no button named 'Pomodoro Timer' to press"
wait_for 10 shows "25:0" || fail "the timer does not show 25:0"
shows "Work time" || fail "the timer's title is not 'Work time'"
import -window root "$out/timer-stopped.png"

echo "3. Play"
press "Play" || fail "no button named Play to press"
play_at=$(now_ms)
wait_for 5 shows "Pause" || fail "the button does not say Pause after Play"
wait_for 5 log_has "2" || fail "no count on the console after two seconds"

echo "4. minimised for a while"
xdotool windowminimize "$window"
wait_for 5 minimised || fail "the window manager did not minimise the window"
wait_for 5 log_has "App going to the background" || fail "no background line when minimised"
lines_at_minimise=$(wc -l <"$out/app.log")
sleep 8
lines_while_away=$(tail -n +"$((lines_at_minimise + 1))" "$out/app.log" | grep -cx '[0-9]*' || true)
[ "$lines_while_away" = 0 ] || fail "the timer ticked $lines_while_away times while minimised"

echo "5. restored: the time left is the time since Play"
xdotool windowactivate "$window" 2>/dev/null || xdotool windowmap "$window"
wait_for 5 normal || fail "the window was not restored"
wait_for 5 log_has "App returning to the foreground" || fail "no foreground line when restored"
shown=$(left) || fail "no time left to read after the restore"
expected=$(( 1500 - ($(now_ms) - play_at) / 1000 ))
echo "   shows $shown s left, $expected s expected"
[ $(( shown - expected )) -le 1 ] && [ $(( expected - shown )) -le 1 ] \
  || fail "the timer shows $shown s left, not $expected"
[ "$expected" -le 1490 ] || fail "less time passed than the test waited"
import -window root "$out/timer-restored.png"

echo "6. it counts on, and Pause stops it"
before=$(left)
goes_down() { local now; now=$(left) && [ "$now" -lt "$before" ]; }
wait_for 5 goes_down || fail "the time left does not go down after the restore"
press "Pause" || fail "no button named Pause"
wait_for 5 shows "Play" || fail "the button does not say Play after Pause"
echo PASS
