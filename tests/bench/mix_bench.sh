#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmark of playing through the night, inside `tests/e2e/session.sh --x`
# (private bus, sound server with a null sink, Xvfb). The app is started
# with --play and its window unmapped, as on a phone with the screen off;
# mpv and GStreamer's playbin play Rain into the same sink. Prints one table,
# every figure from this run:
#   - CPU (% of one core) over the window: the time on a CPU of every
#     thread (/proc/<pid>/task/*/schedstat, in ns; /proc/<pid>/stat counts
#     in 10-ms ticks, a quarter of what Rain takes in a 40-s window), counted
#     per thread as the wake-ups are;
#   - memory: RSS, PSS and USS (/proc/<pid>/smaps_rollup), and how many
#     other processes map the same Qt and PulseAudio libraries, since a
#     PSS shares those pages out among them;
#   - wake-ups a second: voluntary context switches (a thread that slept
#     and was woken) of every thread of the process, and of the sound server
#     over the same window; being preempted by a busy machine is not a
#     wake-up, so those switches are left out. Counted per thread: a thread
#     that ends within the window takes its count with it (and a sum over
#     the threads would go down), so only threads alive at the end count,
#     from zero for one born within the window;
#   - how soon a pause from the lock screen (playerctl) is heard: when the
#     sink falls silent after each of three pauses, window still unmapped
#     (the time is worked out from when the recording's samples arrive);
#   - the app's RSS after every sound played twice (handed over by --play);
#   - going from Rain to Fire on the player screens (switch_bench.sh).
#   mix_bench.sh <app> <sounds folder> <sink probe>
# HV_BENCH_WINDOW (s, default 60), HV_BENCH_WARMUP (s, 5).
set -euo pipefail
app=$(realpath "$1")
sounds=$(realpath "$2")
probe=$(realpath "$3")
window=${HV_BENCH_WINDOW:-60}
warmup=${HV_BENCH_WARMUP:-5}
server=${HV_PULSE_PID:?run inside tests/e2e/session.sh}
# shellcheck source=../e2e/pulse.sh
source "$(dirname "$0")/../e2e/pulse.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/hv-mixbench.XXXXXX")
pid=
parec_pid= probe_pid=
cleanup() {
  for other in "$parec_pid" "$probe_pid"; do
    if [ -n "$other" ] && kill -0 "$other" 2>/dev/null; then kill "$other"; wait "$other" 2>/dev/null || true; fi
  done
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Each thread's time on a CPU (ns): "<thread id> <ns>" lines.
cpu_times() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v id="${task##*/}" '{ print id, $1 }' "$task/schedstat" 2>/dev/null || true
  done
}
# Each thread's voluntary switches: "<thread id> <count>" lines.
switches() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v id="${task##*/}" '/^voluntary_ctxt_switches/ { print id, $2 }' "$task/status" 2>/dev/null || true
  done
}
# How far the threads alive in the second list got since the first.
switched() { awk 'NR == FNR { before[$1] = $2; next } { n += $2 - before[$1] } END { printf "%.0f\n", n }' <(echo "$1") <(echo "$2"); }
memory() { awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } /^Private_(Clean|Dirty):/ { u += $2 }
               END { printf "%.1f %.1f %.1f", r / 1024, p / 1024, u / 1024 }' "/proc/$1/smaps_rollup"; }
# Prints "<cpu %> <app wake-ups/s> <server wake-ups/s> <rss> <pss> <uss>".
measure() {
  local c0 s0 v0 c1 s1 v1
  sleep "$warmup"
  c0=$(cpu_times "$1"); s0=$(switches "$1"); v0=$(switches "$server")
  sleep "$window"
  c1=$(cpu_times "$1"); s1=$(switches "$1"); v1=$(switches "$server")
  awk -v c="$(switched "$c0" "$c1")" -v w="$window" -v s="$(switched "$s0" "$s1")" -v v="$(switched "$v0" "$v1")" \
    'BEGIN { printf "%.3f %.1f %.1f", c / 1e9 / w * 100, s / w, v / w }'
  printf ' %s\n' "$(memory "$1")"
}
sharers() {
  local lib=$1 count=0 p
  for p in /proc/[0-9]*; do
    [ "${p#/proc/}" = "$pid" ] && continue
    grep -q "$lib" "$p/maps" 2>/dev/null && count=$((count + 1))
  done
  echo "$count"
}
stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=; }

home="$work/home"
mkdir -p "$home/config/hushvale" "$home/data" "$home/cache"
printf '[General]\nisSkipName=true\n' >"$home/config/hushvale/preferences.ini"
run_app() {
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    "$app" "$@" >"$work/app.log" 2>"$work/app.err" &
  pid=$!
  local tries=0 win=
  until win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$win" ]; do
    tries=$((tries + 1)); [ "$tries" -lt 100 ] || { echo "no window" >&2; cat "$work/app.err" >&2; exit 1; }
    sleep 0.1
  done
  sleep 1
  xdotool windowunmap "$win"
}

declare -A result
run_app --play Rain
result[app1]=$(measure "$pid")
qt_sharers=$(sharers libQt6Core); pulse_sharers=$(sharers libpulse.so)
# Browsing: every sound played in turn, twice, each handed to the running
# copy by a second launch (a second apart), then five seconds idle.
rss_one=$(memory "$pid" | cut -d" " -f1)
# Three pauses and plays through MPRIS, the sink recorded throughout. A
# recording asking for a short latency would have the sink render only that
# far ahead; at a second it renders as far ahead as the app's stream lets it,
# as a phone's sink does, and a change the server has to go back for shows.
hv_record_start "$probe" "$work" 1000
paused_at=()
for _ in 1 2 3; do
  sleep 1.5
  paused_at+=("$(date +%s%N)")
  playerctl -p hushvale pause
  sleep 1
  playerctl -p hushvale play
done
sleep 1
hv_record_stop
# playerctl's own part: starting, finding the player on the bus.
playerctl_at=$(date +%s%N); playerctl -p hushvale status >/dev/null
playerctl_ms=$(( ($(date +%s%N) - playerctl_at) / 1000000 ))
# The sink's time is worked out from when the recording's samples arrive,
# which can put a silence a few milliseconds before the command that made
# it: each pause takes the first silence from 200 ms before it on (the
# pauses are 2.5 s apart), and a figure below zero is that error showing.
pause_ms=$(awk -v at="${paused_at[*]}" '/^silence-from/ { heard[++n] = $2 }
  END { k = split(at, t, " "); for (i = 1; i <= k; ++i) {
          best = ""; for (j = 1; j <= n; ++j) if (heard[j] > t[i] - 2e8 && (best == "" || heard[j] < best)) best = heard[j]
          printf "%s%s", (i > 1 ? ", " : ""), (best == "" ? "never" : sprintf("%.1f", (best - t[i]) / 1e6)) } }' "$work/probe.txt")
for _ in 1 2; do
  for sound in "$sounds"/*.json; do
    name=$(basename "$sound" .json)
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
      "$app" --play "$name" >/dev/null 2>&1
    sleep 1
  done
done
rss_browsed=$(memory "$pid" | cut -d" " -f1)
sleep 5
rss_idle=$(memory "$pid" | cut -d" " -f1)
stop
run_app --play Rain --play Fire --play "Wind in space" --play "Coffee shop" --play "Thunderstorm and light rain"
result[app5]=$(measure "$pid")
stop
mpv --no-video --no-terminal --loop-file=inf "$sounds/Rain.mp3" &
pid=$!
result[mpv]=$(measure "$pid")
stop
gst-launch-1.0 -q playbin uri="file://$sounds/Rain.mp3" &
pid=$!
result[playbin]=$(measure "$pid")
stop

echo "CPU and wake-ups over ${window} s after ${warmup} s; the app's window unmapped"
echo "Other processes mapping libQt6Core: $qt_sharers; libpulse: $pulse_sharers (PSS shares their pages)"
printf '| %-34s | %8s | %10s | %10s | %8s | %8s | %8s |\n' player "CPU %" "wake/s" "server/s" "RSS MB" "PSS MB" "USS MB"
printf '|%s|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..36})" "----------" "------------" "------------" "----------" "----------" "----------"
row() { read -r cpu wake serv rss pss uss <<<"$2"
        printf '| %-34s | %8s | %10s | %10s | %8s | %8s | %8s |\n' "$1" "$cpu" "$wake" "$serv" "$rss" "$pss" "$uss"; }
row "Hushvale, Rain" "${result[app1]}"
row "Hushvale, five sounds mixed" "${result[app5]}"
row "mpv --loop-file=inf, Rain" "${result[mpv]}"
row "playbin, Rain (once)" "${result[playbin]}"
echo
echo "A pause from the lock screen (playerctl), Rain playing, window unmapped: the sink silent after $pause_ms ms (of which playerctl starting takes about $playerctl_ms ms)"
echo "The app's RSS: ${rss_one} MB playing Rain; ${rss_browsed} MB after every sound twice; ${rss_idle} MB 5 s later"
bash "$(dirname "$0")/switch_bench.sh" "$app" "$probe"
