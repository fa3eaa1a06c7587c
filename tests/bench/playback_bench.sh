#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Playback benchmark, inside tests/e2e/session.sh (private bus and sound
# server with a null sink). Plays the same file through the same sink with
# our player (the sound harness), mpv and gst-launch's playbin, one after the
# other, and prints for each: CPU seconds per minute of steady playback, peak
# resident memory, and the time from load to the first sound reaching the
# sink (recorded from its monitor). Then prints our decode time per file.
#   playback_bench.sh <sound harness> <sink probe> <file.mp3> [more files to time decoding]
# HV_BENCH_WINDOW (seconds of steady playback measured, default 30),
# HV_BENCH_WARMUP (seconds skipped first, default 5) and HV_BENCH_TRIALS
# (latency runs per player, default 5) shorten or lengthen it. Window and
# warm-up stay below the file's length, so no player has to reload it.
set -euo pipefail
# shellcheck source=../e2e/pulse.sh
source "$(cd "$(dirname "$0")" && pwd)/../e2e/pulse.sh"
harness=$1
probe=$2
file=$(realpath "$3")
shift 3
window=${HV_BENCH_WINDOW:-30}
warmup=${HV_BENCH_WARMUP:-5}
trials=${HV_BENCH_TRIALS:-5}
ticks=$(getconf CLK_TCK)

work=$(mktemp -d "${TMPDIR:-/tmp}/hv-bench.XXXXXX")
player_pid=
parec_pid=
probe_pid=
cleanup() {
  for pid in "$parec_pid" "$probe_pid" "$player_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_rss_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# Records the null sink's monitor into the probe; an idle null sink renders
# in blocks of up to two seconds, so recording starts two seconds early.
record_start() {
  hv_record_start "$probe" "$work"
  sleep 2
}
stop_player() {
  kill "$player_pid"; wait "$player_pid" 2>/dev/null || true; player_pid=
}

# steady <label> command...: CPU per minute and peak memory while it plays.
steady() {
  local label=$1
  shift
  "$@" >"$work/player.out" 2>"$work/player.err" &
  player_pid=$!
  sleep "$warmup"
  local before after rss
  before=$(cpu_ticks "$player_pid")
  sleep "$window"
  after=$(cpu_ticks "$player_pid")
  rss=$(peak_rss_kb "$player_pid")
  stop_player
  awk -v label="$label" -v cpu=$((after - before)) -v ticks="$ticks" -v window="$window" -v rss="$rss" \
    'BEGIN { printf "%-34s %10.3f %10.1f\n", label, cpu / ticks * 60 / window, rss / 1024 }'
}

# latency <label> <"harness" or "start"> command...: the median over
# $trials runs of the time from load to the first sound at the sink. The
# harness prints when it calls loadSound; the others load at process start.
latency() {
  local label=$1 load_from=$2
  shift 2
  local results=()
  for _ in $(seq "$trials"); do
    record_start
    local started first load
    started=$(date +%s%N)
    "$@" >"$work/player.out" 2>"$work/player.err" <"$work/silence.raw" &
    player_pid=$!
    sleep 1.5
    stop_player
    hv_record_stop
    first=$(awk '/^first-sound/ { print $2 }' "$work/probe.txt")
    load=$started
    [ "$load_from" = harness ] && load=$(awk '/^hv-timing load/ { print $3 }' "$work/player.err")
    [ -n "$first" ] && results+=($(((first - load) / 1000)))
  done
  printf '%s\n' "${results[@]}" | sort -n | awk -v label="$label" -v n="$trials" '
    { v[NR] = $1 }
    END {
      if (NR == 0) { printf "%-34s %12s\n", label, "no sound"; exit }
      printf "%-34s %9.1f ms  (min %.1f, max %.1f, %d of %d heard)\n", label, v[int((NR + 1) / 2)] / 1000, v[1] / 1000, v[NR] / 1000, NR, n
    }'
}

sox -R -n -r 44100 -c 2 -b 16 -e signed -t raw "$work/noise.raw" synth 3 pinknoise vol 0.3
: >"$work/silence.raw"

echo "File: $file; steady playback measured for ${window} s after ${warmup} s"
printf "%-34s %10s %10s\n" "player" "CPU s/min" "peak MB"
steady "ours (Sound + AudioPlayer)" "$harness" --sound Long
steady "mpv --no-video --loop-file=inf" mpv --no-video --no-terminal --loop-file=inf "$file"
steady "gst-launch-1.0 playbin" gst-launch-1.0 -q playbin "uri=file://$file"
echo
echo "Load to first sound at the sink's monitor, median of $trials:"
latency "ours, from loadSound" harness "$harness" --sound Long --timing
latency "mpv, from process start" start mpv --no-video --no-terminal --loop-file=inf "$file"
latency "gst-launch-1.0, from process start" start gst-launch-1.0 -q playbin "uri=file://$file"
latency "pacat of raw PCM (measuring floor)" start pacat --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 "$work/noise.raw"
echo
echo "Our decode time per file (gapless, into memory):"
"$harness" --decode "$file" "$@"
