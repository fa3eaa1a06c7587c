#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, inside session.sh: the harness plays a sound through the real
# sound server into the null sink and publishes itself over MPRIS on the
# real session bus; playerctl, a real MPRIS client, finds it, reads the
# title, pauses and plays it. What reaches the sink is recorded from its
# monitor. Then the sound server goes away and comes back, and the next play
# is heard again; likewise for a server that was not there when the player
# started. Pauses and plays of a loud tone leave no step in what the sink
# plays larger than the tone's own. Last, without a session bus the harness
# plays on and says so once.
#   playback_e2e.sh <sound harness> <sink probe>
set -euo pipefail
harness=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=pulse.sh
source "$here/pulse.sh"
# shellcheck source=waiting.sh
source "$here/waiting.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/hv-e2e.XXXXXX")
harness_pid=
parec_pid=
probe_pid=
own_server=0

cleanup() {
  for pid in "$parec_pid" "$probe_pid" "$harness_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
  if [ "$own_server" = 1 ]; then hv_pulse_stop; fi
  rm -rf "$work"
}
trap cleanup EXIT

show_logs() {
  echo "--- harness output"; cat "$work/harness.out" 2>/dev/null || true
  echo "--- harness errors"; cat "$work/harness.err" 2>/dev/null || true
}
# A step that fails outside a check says which command it was.
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" exited with $?"; show_logs' ERR

status_is() { [ "$(playerctl -p hushvale status 2>/dev/null)" = "$1" ]; }
realtime() { date +%s%N; }

# An idle null sink renders in blocks of up to two seconds: the recording
# starts two seconds before anything plays.
record_start() {
  hv_record_start "$probe" "$work"
  sleep 2
}
# Writes "<first sound time or none> <seconds of sound> <rms>" to
# $work/summary. Called in this shell, not a subshell: only the shell that
# started the probe can wait for its summary.
record_stop() {
  hv_record_stop
  local first
  first=$(awk '/^first-sound/ { print $2 }' "$work/probe.txt")
  awk -v first="${first:-none}" '/^seconds/ { print first, $4, $6 }' "$work/probe.txt" >"$work/summary"
}
loud_enough() { awk -v s="$1" -v r="$2" 'BEGIN { exit !(s > 1.0 && r > 0.01) }'; }

echo "1. the harness plays; playerctl sees it"
record_start
"$harness" --sound Long --picture Tone >"$work/harness.out" 2>"$work/harness.err" &
harness_pid=$!
wait_for 10 status_is Playing || fail "playerctl does not see the player playing"
title=$(playerctl -p hushvale metadata title) || fail "no title"
[ "$title" = Long ] || fail "title is '$title'"
art=$(playerctl -p hushvale metadata mpris:artUrl) || fail "no artwork"
[ -f "${art#file://}" ] || fail "artwork '$art' is not a file"
sleep 2
record_stop
read -r _ seconds rms <"$work/summary"
loud_enough "$seconds" "$rms" || fail "the sink heard $seconds s of sound, rms $rms"
echo "   heard $seconds s of sound at rms $rms"

echo "2. playerctl pauses it; the sink goes quiet"
playerctl -p hushvale pause
wait_for 10 status_is Paused || fail "not paused"
grep -qx "Pause command - is playing: true" "$work/harness.out" || fail "no pause command line"
grep -q "^Pause - current time: [0-9.]* - is playing: false$" "$work/harness.out" || fail "no pause line"
# The status changes at the command; the ramp to silence is heard some 45 ms
# later. Recording from then on would catch its last milliseconds.
sleep 0.2
record_start
echo "3. playerctl plays it again; the sound comes back after the command"
play_at=$(realtime)
playerctl -p hushvale play
wait_for 10 status_is Playing || fail "not playing again"
sleep 2
record_stop
read -r first seconds rms <"$work/summary"
loud_enough "$seconds" "$rms" || fail "after play the sink heard $seconds s of sound, rms $rms"
[ "$first" != none ] && [ "$first" -ge "$play_at" ] || fail "sound reached the sink while paused"
grep -qx "Play command - is playing: false" "$work/harness.out" || fail "no play command line"
echo "   heard $seconds s of sound at rms $rms"

echo "4. the sound server goes away mid-sound; the player goes on"
kill "$HV_PULSE_PID"
wait_for 10 bash -c "! kill -0 $HV_PULSE_PID 2>/dev/null" || fail "the sound server did not stop"
sleep 1
kill -0 "$harness_pid" 2>/dev/null || fail "the harness died with the sound server"
status_is Playing || fail "the player stopped with the sound server"

echo "5. the server comes back; the next play is heard"
hv_pulse_start
own_server=1
record_start
playerctl -p hushvale pause
wait_for 10 status_is Paused || fail "not paused after the server came back"
playerctl -p hushvale play
wait_for 10 status_is Playing || fail "not playing after the server came back"
sleep 2
record_stop
read -r _ seconds rms <"$work/summary"
loud_enough "$seconds" "$rms" || fail "after the server came back the sink heard $seconds s, rms $rms"
echo "   heard $seconds s of sound at rms $rms"
kill "$harness_pid"; wait "$harness_pid" 2>/dev/null || true; harness_pid=

echo "6. a player started while there is no sound server plays once one appears"
hv_pulse_stop
"$harness" --sound Long --picture Tone >"$work/harness.out" 2>"$work/harness.err" &
harness_pid=$!
wait_for 10 status_is Playing || fail "the player does not play without a sound server"
hv_pulse_start
record_start
playerctl -p hushvale pause
wait_for 10 status_is Paused || fail "not paused"
playerctl -p hushvale play
wait_for 10 status_is Playing || fail "not playing"
sleep 2
record_stop
read -r _ seconds rms <"$work/summary"
loud_enough "$seconds" "$rms" || fail "the late server heard $seconds s, rms $rms"
echo "   heard $seconds s of sound at rms $rms"
kill "$harness_pid"; wait "$harness_pid" 2>/dev/null || true; harness_pid=

echo "7. pausing and playing again on the real server makes no click"
# Recorded from a sink that cannot rewind: what its monitor gives is then
# exactly what it played (a sink that rewinds to start a stream at once
# plays the stream's first frames where its monitor has already passed).
# The tone loops every 1.3 s and is loud most of the time: a cut to silence
# or a start at full level would step further than the tone ever does.
pactl load-module module-null-sink sink_name=hv_steady norewinds=1 rate=44100 channels=2 >/dev/null \
  || fail "no null sink without rewinds"
pactl set-default-sink hv_steady
"$harness" --sound Tone --picture Tone >"$work/harness.out" 2>"$work/harness.err" &
harness_pid=$!
wait_for 10 status_is Playing || fail "the tone does not play"
HV_NULL_SINK=hv_steady hv_record_start "$probe" "$work"
sleep 3
hv_record_stop
own=$(awk '/^largest-step/ { print $2 }' "$work/probe.txt")
HV_NULL_SINK=hv_steady hv_record_start "$probe" "$work"
sleep 1
for pause_after in 0.37 0.81 0.53 1.09 0.66; do
  sleep "$pause_after"
  playerctl -p hushvale pause
  wait_for 10 status_is Paused || fail "the tone did not pause"
  sleep 0.3
  playerctl -p hushvale play
  wait_for 10 status_is Playing || fail "the tone did not play again"
done
sleep 1
hv_record_stop
heard=$(awk '/^largest-step/ { print $2 }' "$work/probe.txt")
echo "   largest step: the tone playing $own, around five pauses and plays $heard"
# One step of rounding: the sink mixes in its own sample format.
[ -n "$own" ] && [ -n "$heard" ] && [ "$heard" -le $((own + 2)) ] \
  || fail "a pause or a play stepped by $heard, more than the tone's own $own"
kill "$harness_pid"; wait "$harness_pid" 2>/dev/null || true; harness_pid=
pactl set-default-sink "$HV_NULL_SINK"

echo "8. without a session bus the player plays on and says so once"
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" "$harness" --sound Long --seconds 1 \
  >"$work/harness.out" 2>"$work/harness.err" || fail "the harness failed without a bus"
[ "$(grep -c "No D-Bus session bus" "$work/harness.err")" = 1 ] || fail "no single no-bus message"
grep -q "^Play - current time: [0-9.e-]* - is playing: true$" "$work/harness.out" || fail "did not play without a bus"

echo "PASS"
