#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, inside session.sh: saved mixes on the lock screen. Three mixes
# go into a fresh store through the program's own --import-mixes; the
# harness plays the first, as a tile does, through the real sound server
# into the null sink and publishes itself over MPRIS on the real session
# bus. playerctl, a real MPRIS client, finds it: the title is the mix's
# name, CanGoNext and CanGoPrevious are true, the sound server carries one
# stream for every voice of the mix, and Next and Previous
# step through the mixes in the order shown, round at the ends, playing or
# paused as before. With one saved mix neither is offered and Next changes
# nothing.
#   mixes_e2e.sh <app> <sound harness> <sink probe>
set -euo pipefail
app=$1
harness=$2
probe=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=pulse.sh
source "$here/pulse.sh"
# shellcheck source=waiting.sh
source "$here/waiting.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/hv-mixes.XXXXXX")
harness_pid=
parec_pid=
probe_pid=

cleanup() {
  for pid in "$parec_pid" "$probe_pid" "$harness_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

show_logs() {
  echo "--- harness output"; cat "$work/harness.out" 2>/dev/null || true
  echo "--- harness errors"; cat "$work/harness.err" 2>/dev/null || true
  echo "--- streams"; pactl list short sink-inputs 2>&1 || true
}

status_is() { [ "$(playerctl -p hushvale status 2>/dev/null)" = "$1" ]; }
title_is() { [ "$(playerctl -p hushvale metadata title 2>/dev/null)" = "$1" ]; }
# What the player says of a property of its Player interface: true or false.
offers() {
  gdbus call --session --dest org.mpris.MediaPlayer2.hushvale --object-path /org/mpris/MediaPlayer2 \
    --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1" \
    | sed -n 's/^(<\(true\|false\)>,)$/\1/p'
}
# The streams the sound server plays into the sink.
streams_are() { [ "$(pactl list short sink-inputs | wc -l)" = "$1" ]; }

# Imports the JSON file into a store of its own; prints the store's path.
store_of() {
  local data=$work/data-$1
  XDG_DATA_HOME=$data XDG_CONFIG_HOME=$work/config-$1 "$app" --import-mixes "$work/$1.json" \
    >"$work/import.out" 2>&1 || { cat "$work/import.out" >&2; return 1; }
  echo "$data/hushvale/Model.sqlite"
}

start_harness() {
  "$harness" --store "$1" --mix "$2" >"$work/harness.out" 2>"$work/harness.err" &
  harness_pid=$!
}

stop_harness() {
  kill "$harness_pid"; wait "$harness_pid" 2>/dev/null || true; harness_pid=
}

cat >"$work/three.json" <<'EOF'
{ "format": "hushvale-mixes", "version": 1, "mixes": [
  { "name": "Night", "voices": [ { "sound": "Rain", "level": 0.6 }, { "sound": "Fire", "level": 0.4 } ] },
  { "name": "Day", "voices": [ { "sound": "Air Conditioner", "level": 1 } ] },
  { "name": "Dusk", "voices": [ { "sound": "Train", "level": 0.5 }, { "sound": "Rain", "level": 0.3 } ] } ] }
EOF
cat >"$work/one.json" <<'EOF'
{ "format": "hushvale-mixes", "version": 1, "mixes": [
  { "name": "Alone", "voices": [ { "sound": "Rain", "level": 1 } ] } ] }
EOF

echo "1. three saved mixes; the first plays; playerctl sees its name"
store=$(store_of three) || fail "the import failed"
hv_record_start "$probe" "$work"
sleep 2
start_harness "$store" Night
wait_for 10 status_is Playing || fail "playerctl does not see the mix playing"
title_is Night || fail "the title is '$(playerctl -p hushvale metadata title)', not Night"
[ "$(offers CanGoNext)" = true ] || fail "CanGoNext is '$(offers CanGoNext)' with three mixes"
[ "$(offers CanGoPrevious)" = true ] || fail "CanGoPrevious is '$(offers CanGoPrevious)' with three mixes"
# Every voice plays through the one stream of the mix.
wait_for 10 streams_are 1 || fail "not one stream for the whole mix"
sleep 2
hv_record_stop
read -r seconds rms < <(awk '/^seconds/ { print $4, $6 }' "$work/probe.txt")
awk -v s="$seconds" -v r="$rms" 'BEGIN { exit !(s > 1.0 && r > 0.005) }' \
  || fail "the sink heard $seconds s of sound at rms $rms"
echo "   one stream; the sink heard $seconds s of sound at rms $rms"

echo "2. Next and Previous step in the order shown, round at the ends"
for step in "next Day 1" "next Dusk 1" "next Night 1" "previous Dusk 1" "previous Day 1"; do
  read -r command name count <<<"$step"
  playerctl -p hushvale "$command"
  wait_for 10 title_is "$name" || fail "$command did not bring $name (title '$(playerctl -p hushvale metadata title)')"
  status_is Playing || fail "$command stopped the sound"
  # A voice let go ramps down within the one stream, which stays.
  wait_for 10 streams_are "$count" || fail "$name: not $count stream(s)"
  echo "   $command: $name, $count stream(s)"
done

echo "3. paused, Next steps and stays paused; play plays the new mix"
playerctl -p hushvale pause
wait_for 10 status_is Paused || fail "not paused"
playerctl -p hushvale next
wait_for 10 title_is Dusk || fail "next while paused did not bring Dusk"
sleep 0.5
status_is Paused || fail "next while paused started the sound"
playerctl -p hushvale play
wait_for 10 status_is Playing || fail "not playing again"
wait_for 10 streams_are 1 || fail "Dusk plays without its stream"
stop_harness

echo "4. one saved mix: neither Next nor Previous is offered, and Next changes nothing"
store=$(store_of one) || fail "the import failed"
start_harness "$store" Alone
wait_for 10 status_is Playing || fail "the single mix does not play"
title_is Alone || fail "the title is not Alone"
[ "$(offers CanGoNext)" = false ] || fail "CanGoNext is '$(offers CanGoNext)' with one mix"
[ "$(offers CanGoPrevious)" = false ] || fail "CanGoPrevious is '$(offers CanGoPrevious)' with one mix"
playerctl -p hushvale next || true
sleep 1
title_is Alone || fail "next changed the title with one mix"
status_is Playing || fail "next stopped the single mix"
stop_harness

echo "PASS"
