#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end with the real app inside session.sh --x: started with --play
# for two sounds, it plays them mixed on the sound server (the main voice's
# stream and the mix's) and the lock screen names the main one; a second
# launch with --play hands its sounds to the running copy, which plays
# them instead; a bad --play is refused before anything starts.
#   play_e2e.sh <app> <sink probe>
set -euo pipefail
app=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=pulse.sh
source "$here/pulse.sh"
# shellcheck source=waiting.sh
source "$here/waiting.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/hv-play.XXXXXX")
app_pid=
parec_pid=
probe_pid=
cleanup() {
  for pid in "$parec_pid" "$probe_pid" "$app_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT
show_logs() {
  for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
}

mkdir -p "$work/config/hushvale" "$work/data" "$work/cache"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export QT_QPA_PLATFORM=offscreen
printf '[General]\nisSkipName=true\n' >"$work/config/hushvale/preferences.ini"

title_is() { [ "$(playerctl -p hushvale metadata title 2>/dev/null)" = "$1" ]; }
status_is() { [ "$(playerctl -p hushvale status 2>/dev/null)" = "$1" ]; }
streams_are() { [ "$(pactl list short sink-inputs | wc -l)" = "$1" ]; }

echo "1. a bad --play says what is wrong and starts nothing"
for bad in "Rian" "Rain=140" "Rain=loud" "Rain --play rain"; do
  code=0
  # shellcheck disable=SC2086
  timeout 20 "$app" --play $bad >"$work/bad.log" 2>"$work/bad.err.log" || code=$?
  [ "$code" = 2 ] || fail "--play $bad exited with $code"
  [ "$(wc -l <"$work/bad.err.log")" = 1 ] || fail "--play $bad said: $(cat "$work/bad.err.log")"
  grep -q "the sounds are: .*Thunderstorm and light rain" "$work/bad.err.log" || fail "--play $bad names no sounds"
done
[ ! -e "$work/data/hushvale" ] || fail "a refused --play made the app's data"

echo "2. --play Rain --play Fire=40 plays both, mixed"
hv_record_start "$probe" "$work"
sleep 2
"$app" --play Rain --play "Fire=40" >"$work/first.log" 2>"$work/first.err.log" &
app_pid=$!
wait_for 15 status_is Playing || fail "the app does not play"
title_is Rain || fail "the lock screen shows '$(playerctl -p hushvale metadata title)'"
wait_for 10 streams_are 1 || fail "the sound server has $(pactl list short sink-inputs | wc -l) streams of the app, not 1"
sleep 2
hv_record_stop
read -r seconds rms < <(awk '/^seconds/ { print $4, $6 }' "$work/probe.txt")
awk -v s="$seconds" -v r="$rms" 'BEGIN { exit !(s > 1.0 && r > 0.005) }' || fail "the sink heard $seconds s, rms $rms"
echo "   heard $seconds s of sound at rms $rms"

echo "3. a second launch with --play hands its sounds over"
code=0
timeout 20 "$app" --play "wind in space=70" >"$work/second.log" 2>"$work/second.err.log" || code=$?
[ "$code" = 0 ] || fail "the second launch exited with $code"
[ "$(cat "$work/second.log")" = "Hushvale is already running; it plays the sounds asked for." ] \
  || fail "the second launch said: $(cat "$work/second.log")"
wait_for 10 title_is "Wind in space" || fail "the running copy shows '$(playerctl -p hushvale metadata title)'"
status_is Playing || fail "the running copy is not playing"
# Every voice of the new mix plays through the one stream.
wait_for 10 streams_are 1 || fail "the sound server has $(pactl list short sink-inputs | wc -l) streams, not 1"
kill -0 "$app_pid" 2>/dev/null || fail "the first copy went away"
echo "   passed"
