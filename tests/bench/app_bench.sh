#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmark of the whole app against mpv and GStreamer's playbin, inside
# `tests/e2e/session.sh --x` (private bus, sound server with a null sink,
# Xvfb). Prints one table, each figure measured in this run:
#   - CPU (% of one core, from /proc/<pid>/stat) and resident memory while
#     playing the same file: mpv and playbin without a window; the app on
#     Home, on the player screen (the throb) and with its window unmapped;
#   - launch to a mapped window (all three polled the same way) and, for the
#     app, to its first drawn frame and that frame's render time from the
#     scene graph's own log (QSG_RENDER_TIMING), with fresh folders;
#   - the app's resident memory before and after card -> play -> back cycles
#     and lock-screen (MPRIS) play/pause calls.
#   app_bench.sh <app> <file.mp3> <MPRIS play/pause sender (hv_mprisclicker)>
# HV_BENCH_WINDOW (s per CPU window, default 60), HV_BENCH_WARMUP (s, 5),
# HV_BENCH_TRIALS (launches, 3), HV_BENCH_CYCLES (500), HV_BENCH_CALLS
# (10000). What the scene graph chose (QSG_INFO) is printed with the table.
set -euo pipefail
app=$(realpath "$1")
file=$(realpath "$2")
clicker=$(realpath "$3")
window=${HV_BENCH_WINDOW:-60}
warmup=${HV_BENCH_WARMUP:-5}
trials=${HV_BENCH_TRIALS:-3}
cycles=${HV_BENCH_CYCLES:-500}
calls=${HV_BENCH_CALLS:-10000}
ticks=$(getconf CLK_TCK)

work=$(mktemp -d "${TMPDIR:-/tmp}/hv-appbench.XXXXXX")
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
now_ns() { local t=${EPOCHREALTIME/./}; echo "${t}000"; }
stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=; }
# CPU in % of one core over the window, for the running $pid.
cpu_percent() {
  local before after
  before=$(cpu_ticks "$pid")
  sleep "$window"
  after=$(cpu_ticks "$pid")
  awk -v t=$((after - before)) -v hz="$ticks" -v w="$window" 'BEGIN { printf "%.2f", t / hz / w * 100 }'
}
# Every window mapped on the display, stamped when the X server tells of
# it: the same clock for every program, and no polling.
watcher_pid=
start_map_watcher() {
  : >"$work/maps"
  stdbuf -oL xev -root -event substructure | while IFS= read -r line; do
    case $line in MapNotify*) echo "${EPOCHREALTIME/./}000" >>"$work/maps" ;; esac
  done &
  watcher_pid=$!
  sleep 1
}
# wait_map <pid> <maps seen before>: the time the next window was mapped.
wait_map() {
  for _ in $(seq 3000); do
    if [ "$(wc -l <"$work/maps")" -gt "$2" ]; then sed -n "$(($2 + 1))p" "$work/maps"; return 0; fi
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.005
  done
  return 1
}
wait_window() {
  for _ in $(seq 1500); do
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 | grep . && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.0f", v[int((NR + 1) / 2)]; else printf "-" }'; }

# Fresh folders for one launch of the app; $1 = "named" skips the name entry.
fresh_home() {
  local home=$work/home.$RANDOM$RANDOM
  mkdir -p "$home/config/hushvale" "$home/data" "$home/cache"
  [ "${1:-}" = named ] && printf '[General]\nisSkipName=true\n' >"$home/config/hushvale/preferences.ini"
  echo "$home"
}
run_app() {
  local home=$1
  shift
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    QT_QPA_PLATFORM=xcb "$@" "$app" >"$home/app.log" 2>"$home/app.err" &
  pid=$!
}

# --- reference players, no window
"$(command -v mpv)" --no-video --no-terminal --loop-file=inf "$file" >/dev/null 2>&1 &
pid=$!; sleep "$warmup"; mpv_cpu=$(cpu_percent); mpv_rss=$(rss_mb "$pid"); stop
gst-launch-1.0 -q playbin "uri=file://$file" >/dev/null 2>&1 &
pid=$!; sleep "$warmup"; gst_cpu=$(cpu_percent); gst_rss=$(rss_mb "$pid"); stop

# --- launch: to a mapped window, and the app's first frame
app_window=() app_frame=() app_render=() mpv_window=()
start_map_watcher
for _ in $(seq "$trials"); do
  home=$(fresh_home)
  seen=$(wc -l <"$work/maps")
  started=$(now_ns)
  run_app "$home" env QSG_INFO=1 QSG_RENDER_TIMING=1 QT_LOGGING_RULES=qt.scenegraph.time.*=true QT_MESSAGE_PATTERN='%{time yyyy-MM-ddTHH:mm:ss.zzz} %{category}: %{message}'
  mapped=$(wait_map "$pid" "$seen") || { tail -n 20 "$home/app.err" >&2; exit 1; }
  app_window+=($(( (mapped - started) / 1000000 )))
  for _ in $(seq 300); do grep -q 'Frame rendered' "$home/app.err" && break; sleep 0.01; done
  stop
  # The first frame: process time of its log line, and the render time it reports.
  read -r at ms < <(awk '/Frame rendered/ { t = $1; match($0, /in [0-9]+ms/); print t, substr($0, RSTART + 3, RLENGTH - 5); exit }' "$home/app.err")
  app_frame+=($(( ($(date -d "$at" +%s%N) - started) / 1000000 )))
  app_render+=("$ms")
  cp "$home/app.err" "$work/launch.err"
  seen=$(wc -l <"$work/maps")
  started=$(now_ns)
  mpv --force-window --no-terminal --loop-file=inf "$file" >/dev/null 2>&1 &
  pid=$!
  mapped=$(wait_map "$pid" "$seen") && mpv_window+=($(( (mapped - started) / 1000000 )))
  stop
done
kill "$watcher_pid" 2>/dev/null || true
t_app_window=$(printf '%s\n' "${app_window[@]}" | median)
t_app_frame=$(printf '%s\n' "${app_frame[@]}" | median)
t_app_render=$(printf '%s\n' "${app_render[@]}" | median)
t_mpv_window=$(printf '%s\n' "${mpv_window[@]}" | median)
scene=$(grep -E 'qt.scenegraph.general: (Using|Backend|texture atlas|Renderer|GL_RENDERER|Using sg animation driver|.*backend)' "$work/launch.err" | cut -d' ' -f2- | sort -u | head -n 6)

# --- the app playing: Home, player screen, unmapped; then the cycles and calls
home=$(fresh_home named)
run_app "$home"
win=$(wait_window "$pid") || { tail -n 20 "$home/app.err" >&2; exit 1; }
sleep 2
idle_rss=$(rss_mb "$pid")
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep "${3:-0.5}"; }
card() { click 195 230 1.0; }
play() { click 195 580 0.3; }
back() { click 20 25 0.6; }
card; play
sleep 1; grep -q "^Play - current time" "$home/app.log" || { echo "the app did not start playing" >&2; import -window root "$work/../hv-appbench-failed.png"; cat "$home/app.log" >&2; exit 1; }
sleep "$warmup"
player_cpu=$(cpu_percent); player_rss=$(rss_mb "$pid")
back
sleep "$warmup"
home_cpu=$(cpu_percent); home_rss=$(rss_mb "$pid")
xdotool windowunmap "$win"
sleep "$warmup"
unmapped_cpu=$(cpu_percent)
xdotool windowmap "$win"
sleep 1

# Five blocks each, memory read after each block; one xdotool per block.
cycle_rss=("0:$(rss_mb "$pid")")
block=$(( cycles / 5 > 0 ? cycles / 5 : 1 ))
done_cycles=0
while [ "$done_cycles" -lt "$cycles" ]; do
  chain=()
  for _ in $(seq "$block"); do
    chain+=(mousemove --window "$win" 195 230 click 1 sleep 1.0
            mousemove --window "$win" 195 580 click 1 sleep 0.3
            mousemove --window "$win" 20 25 click 1 sleep 0.6)
  done
  xdotool "${chain[@]}"
  done_cycles=$((done_cycles + block))
  cycle_rss+=("$done_cycles:$(rss_mb "$pid")")
done
opened=$(grep -c '^image: ' "$home/app.log")
call_rss=("0:$(rss_mb "$pid")")
block=$(( calls / 5 > 0 ? calls / 5 : 1 ))
done_calls=0
while [ "$done_calls" -lt "$calls" ]; do
  "$clicker" "$block"
  done_calls=$((done_calls + block))
  call_rss+=("$done_calls:$(rss_mb "$pid")")
done
kill -0 "$pid" || { echo "the app is gone" >&2; exit 1; }
stop

echo "File: $(basename "$file"); CPU over ${window} s after ${warmup} s; launches: median of $trials"
echo "Scene graph (QSG_INFO):"
printf '  %s\n' "$scene"
echo
printf '| %-44s | %12s | %10s | %10s |\n' "state" "Hushvale" "mpv" "playbin"
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..46})" "$(printf -- '-%.0s' {1..14})" "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..12})"
row() { printf '| %-44s | %12s | %10s | %10s |\n' "$@"; }
row "CPU %, Home, playing" "$home_cpu" "$mpv_cpu" "$gst_cpu"
row "CPU %, player screen, playing (the throb)" "$player_cpu" "" ""
row "CPU %, window unmapped, playing" "$unmapped_cpu" "" ""
row "RSS MB, Home idle" "$idle_rss" "" ""
row "RSS MB, playing (player screen / Home)" "$player_rss / $home_rss" "$mpv_rss" "$gst_rss"
row "ms, launch to a mapped window, fresh folders" "$t_app_window" "$t_mpv_window" ""
row "ms, launch to the first drawn frame" "$t_app_frame" "" ""
row "ms, first frame's render time (scene graph)" "$t_app_render" "" ""
row "RSS MB after N card-play-back cycles" "${cycle_rss[*]}" "" ""
row "  (player screens opened in the cycles)" "$((opened - 1))" "" ""
row "RSS MB after N lock-screen play/pause calls" "${call_rss[*]}" "" ""
