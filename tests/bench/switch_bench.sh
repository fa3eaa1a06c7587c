#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Going from one sound to another on the player screens, at scripted speed,
# inside `tests/e2e/session.sh --x`: Rain plays from its player screen; Back,
# Search for "fire", a click on its card (which silences Rain) and, once
# Fire's screen holds still, one click on play. Everything that reaches the
# sink is recorded; prints one line: the silence between the two sounds, of
# it the time between the two clicks, and from the play click to Fire at
# the sink. Fails when the play click does not start Fire.
#   switch_bench.sh <app> <sink probe>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/pulse.sh
source "$here/../e2e/pulse.sh"
# shellcheck source=../e2e/waiting.sh
source "$here/../e2e/waiting.sh"
# shellcheck source=../e2e/window.sh
source "$here/../e2e/window.sh"
app=$1
probe=$2

out=$(mktemp -d "${TMPDIR:-/tmp}/hv-switch.XXXXXX")
app_pid= parec_pid= probe_pid=
cleanup() {
  for pid in "$parec_pid" "$probe_pid" "$app_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$out"
}
trap cleanup EXIT
show_logs() { tail -n 20 "$out/app.err" 2>/dev/null || true; }
status_is() { [ "$(playerctl -p hushvale status 2>/dev/null)" = "$1" ]; }
log_has() { grep -qx -- "$1" "$out/app.log"; }

mkdir -p "$out/config/hushvale" "$out/data" "$out/cache"
printf '[General]\nisSkipName=true\n' >"$out/config/hushvale/preferences.ini"
# Home's first suggestion (Rain), the panel's play button, and the one card
# Search leaves for "fire".
card_x=195 card_y=230 card_region=300x180+45+150
button_x=195 button_y=580 button_region=80x80+155+540
search_card_x=195 search_card_y=200 search_card_region=150x120+120+140

# The whole run, from before the first sound; its short latency also keeps
# the null sink rendering in small blocks, so what it hears is timely.
hv_record_start "$probe" "$out"

HOME=$out XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data XDG_CACHE_HOME=$out/cache QT_QPA_PLATFORM=xcb \
  "$app" >"$out/app.log" 2>"$out/app.err" &
app_pid=$!
wait_for 15 find_window || fail "no window"
wait_for 15 drawn home-card "$card_region" 200 || fail "Home's first card was not drawn"
wait_for 5 settled home "${window_w}x${window_h}+0+0" || fail "Home does not hold still"
screenshot home-button-area "$button_region"
click "$card_x" "$card_y"
wait_for 10 log_has "image: Rain" || fail "the first card did not open Rain"
wait_for 10 differs home-button-area rain-opened "$button_region" || fail "Rain's screen was not drawn"
wait_for 5 settled rain-button "$button_region" || fail "Rain's play button does not hold still"
click "$button_x" "$button_y"
wait_for 10 status_is Playing || fail "Rain did not start"
sleep 3

xdotool key --window "$window" Escape
wait_for 5 settled home-again "${window_w}x${window_h}+0+0" || fail "Home does not hold still after Back"
screenshot search-card-before "$search_card_region"
xdotool key --clearmodifiers ctrl+f
xdotool type --delay 60 fire
fire_card_drawn() {
  settled search-card "$search_card_region" && [ "$(pixels_differing search-card-before search-card)" -gt 100 ]
}
wait_for 10 fire_card_drawn || fail "no card under the Search field after typing fire"
screenshot search-fire "$button_region"

card_at=$(date +%s%N)
click "$search_card_x" "$search_card_y"
wait_for 10 log_has "image: Fire" || fail "the card did not open Fire"
wait_for 10 differs search-fire fire-opened "$button_region" || fail "Fire's screen was not drawn"
wait_for 5 settled fire-button "$button_region" || fail "Fire's play button does not hold still"
play_at=$(date +%s%N)
click "$button_x" "$button_y"
wait_for 5 status_is Playing || fail "one click on play did not start Fire"
sleep 2
hv_record_stop

# Fire: the first sound to come back after a silence once play was clicked.
read -r silence_ms heard_at < <(awk -v after="$play_at" '/^sound-after-silence/ && $4 > after { print $2, $4; exit }' "$out/probe.txt")
[ -n "${heard_at:-}" ] || fail "Fire never reached the sink after the play click"
printf 'Rain to Fire from the player screens, one play click: %s ms of silence at the sink; %.1f ms from the card click to the play click, %.1f ms from the play click to Fire at the sink\n' \
  "$silence_ms" "$(awk -v a="$card_at" -v b="$play_at" 'BEGIN { print (b - a) / 1e6 }')" \
  "$(awk -v a="$play_at" -v b="$heard_at" 'BEGIN { print (b - a) / 1e6 }')"
