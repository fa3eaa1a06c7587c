#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, inside session.sh: the sound server stops answering (SIGSTOP)
# and goes away, while the harness — the app's Sound on the app's thread,
# published over MPRIS — plays. playerctl's play, pause and status are
# answered at once while the server is stopped, and the status is the
# player's; once the server continues, the sound reaches the sink by itself.
# A server that went away and came back is played to again by itself too.
#   stall_e2e.sh <sound harness> <sink probe>
set -euo pipefail
harness=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=pulse.sh
source "$here/pulse.sh"
# shellcheck source=waiting.sh
source "$here/waiting.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/hv-stall.XXXXXX")
harness_pid=
parec_pid=
probe_pid=
own_server=0

cleanup() {
  # A stopped server would never hear the signal that ends it.
  if [ -n "${HV_PULSE_PID:-}" ]; then kill -CONT "$HV_PULSE_PID" 2>/dev/null || true; fi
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

# Every question to the player must be answered within two seconds.
ask() { timeout 2 playerctl -p hushvale "$@"; }
status_is() { [ "$(ask status 2>/dev/null)" = "$1" ]; }
# Records three seconds from the sink; true when it heard the sound.
heard() {
  hv_record_start "$probe" "$work"
  sleep 3
  hv_record_stop
  read -r seconds rms < <(awk '/^seconds/ { print $4, $6 }' "$work/probe.txt")
  echo "   heard $seconds s of sound at rms $rms"
  awk -v s="$seconds" -v r="$rms" 'BEGIN { exit !(s > 0.5 && r > 0.01) }'
}

echo "1. the harness plays, then is paused"
"$harness" --sound Long --picture Tone >"$work/harness.out" 2>"$work/harness.err" &
harness_pid=$!
wait_for 10 status_is Playing || fail "playerctl does not see the player playing"
ask pause || fail "pause not answered"
wait_for 10 status_is Paused || fail "not paused"

echo "2. the sound server stops answering; play, pause and status still answer"
kill -STOP "$HV_PULSE_PID"
ask play || fail "play was not answered while the server was stopped"
status_is Playing || fail "the status is not Playing after play"
ask pause || fail "pause was not answered while the server was stopped"
status_is Paused || fail "the status is not Paused after pause"
ask play || fail "the second play was not answered"
status_is Playing || fail "the status is not Playing after the second play"
kill -0 "$harness_pid" 2>/dev/null || fail "the harness died"

echo "3. the server answers again: the sound starts by itself"
kill -CONT "$HV_PULSE_PID"
heard || fail "nothing reached the sink after the server continued"
status_is Playing || fail "not Playing after the server continued"

echo "4. the server goes away while the sound plays, and comes back"
kill "$HV_PULSE_PID"
wait_for 10 bash -c "! kill -0 $HV_PULSE_PID 2>/dev/null" || fail "the sound server did not stop"
status_is Playing || fail "the player stopped with the sound server"
hv_pulse_start
own_server=1
# No command: the player finds the server again within a few seconds.
heard || { sleep 2; heard; } || fail "nothing reached the sink after the server came back"
status_is Playing || fail "not Playing after the server came back"

echo "PASS"
