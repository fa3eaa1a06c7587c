#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end through the real window, inside `session.sh --x`: the app starts
# with fresh folders (name entry skipped), a real mouse click on the first
# suggestion ("Rain") opens the player screen, a click on its play button
# plays the sound into the null sink, and playerctl, a real MPRIS client,
# sees it playing with its title. playerctl then pauses it, and the panel's
# button must show the play icon again, judged from the screen's pixels.
# Then Ctrl+F opens Search, typing "fire" leaves one card, a click on it and
# on play starts Fire, and playerctl reads that title.
#   ui_e2e.sh <app> <sink probe> <output folder>
# The output folder (emptied first) keeps the app's log and the screenshots.
set -euo pipefail
# shellcheck source=pulse.sh
source "$(cd "$(dirname "$0")" && pwd)/pulse.sh"
# shellcheck source=waiting.sh
source "$(cd "$(dirname "$0")" && pwd)/waiting.sh"
# shellcheck source=window.sh
source "$(cd "$(dirname "$0")" && pwd)/window.sh"
app=$1
probe=$2
out=$3

rm -rf "$out"
mkdir -p "$out/config/hushvale" "$out/data" "$out/cache"
export HOME=$out XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data XDG_CACHE_HOME=$out/cache
printf '[General]\nisSkipName=true\n' >"$out/config/hushvale/preferences.ini"
# The real X window, whatever the caller's environment asks for.
export QT_QPA_PLATFORM=xcb

app_pid=
parec_pid=
probe_pid=
cleanup() {
  for pid in "$parec_pid" "$probe_pid" "$app_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  done
}
trap cleanup EXIT

show_logs() {
  screenshot failure || true
  echo "--- app output ($out/app.log)"; cat "$out/app.log" 2>/dev/null || true
  echo "--- app errors ($out/app.err)"; tail -n 40 "$out/app.err" 2>/dev/null || true
  echo "--- screenshots in $out: $(cd "$out" && echo *.png)"
}
status_is() { [ "$(playerctl -p hushvale status 2>/dev/null)" = "$1" ]; }
log_has() { grep -qx -- "$1" "$out/app.log"; }

# Places on the phone-sized window. Home: the picture of the first
# suggestion card. Player screen: the round play/pause button in the panel.
card_x=195 card_y=230
card_region=300x180+45+150
button_x=195 button_y=580
button_region=80x80+155+540
# Search: the one card left under the field, centred in the first row.
search_card_x=195 search_card_y=200
search_card_region=150x120+120+140

started=$(date +%s%N)
echo "1. the app opens its window on Home"
"$app" >"$out/app.log" 2>"$out/app.err" &
app_pid=$!
wait_for 15 find_window || fail "no visible window named Hushvale of the phone's size"
wait_for 15 drawn home-card "$card_region" 200 || fail "the first suggestion card was not drawn"
wait_for 5 settled home "${window_w}x${window_h}+0+0" || fail "Home does not hold still"
screenshot home-button-area "$button_region"

# An idle null sink renders in blocks of up to two seconds: the recording
# starts at least two seconds before the sound.
hv_record_start "$probe" "$out"
recording_since=$(date +%s%N)

echo "2. a click on the first suggestion opens the player screen for Rain"
click "$card_x" "$card_y"
wait_for 10 log_has "image: Rain" || fail "the click on the first suggestion did not open Rain"
wait_for 10 differs home-button-area button-before "$button_region" || fail "the player screen was not drawn"
wait_for 5 settled button-play "$button_region" || fail "the play button does not hold still"
screenshot player-stopped
if status_is Playing; then fail "the player plays before its button was clicked"; fi

echo "3. a click on the play button plays it"
remaining=$(( (2000000000 - ($(date +%s%N) - recording_since)) / 1000000 ))
if [ "$remaining" -gt 0 ]; then sleep "$(awk -v ms="$remaining" 'BEGIN { print ms / 1000 }')"; fi
play_at=$(date +%s%N)
click "$button_x" "$button_y"
wait_for 10 status_is Playing || fail "playerctl does not see the player playing (status: $(playerctl -p hushvale status 2>&1))"
title=$(playerctl -p hushvale metadata title 2>&1) || fail "playerctl reads no title: $title"
[ "$title" = Rain ] || fail "playerctl reads the title '$title', not Rain"
grep -q "^Play - current time: [0-9.e-]* - is playing: true$" "$out/app.log" || fail "no play line on the console"
wait_for 5 settled button-pause "$button_region" || fail "the pause button does not hold still"
screenshot player-playing
changed=$(pixels_differing button-play button-pause)
[ "$changed" -gt 100 ] || fail "the button looks the same playing as stopped ($changed pixels differ)"
echo "   the pause icon differs from the play icon in $changed pixels"
sleep 2
hv_record_stop
first=$(awk '/^first-sound/ { print $2 }' "$out/probe.txt")
read -r sound_seconds < <(awk '/^seconds/ { print $4 }' "$out/probe.txt")
[ -n "$first" ] || fail "no sound reached the sink ($(cat "$out/probe.txt"))"
[ "$first" -ge "$play_at" ] || fail "sound reached the sink before the play button was clicked"
awk -v s="${sound_seconds:-0}" 'BEGIN { exit !(s > 1.0) }' \
  || fail "the sink heard only ${sound_seconds:-0} s of sound ($(cat "$out/probe.txt"))"
echo "   the sink heard $sound_seconds s of sound"

echo "4. playerctl pauses it; the button shows play again"
playerctl -p hushvale pause
wait_for 10 status_is Paused || fail "not paused (status: $(playerctl -p hushvale status 2>&1))"
wait_for 5 log_has "Pause command - is playing: true" || fail "no pause command line on the console"
button_shows_play() {
  screenshot button-after "$button_region"
  [ "$(pixels_differing button-play button-after)" -le 20 ]
}
wait_for 5 button_shows_play \
  || fail "after the pause the button does not show play ($(pixels_differing button-play button-after) pixels differ from the play icon)"
echo "   the icon after the pause differs from the play icon in $(pixels_differing button-play button-after) pixels"
screenshot player-paused
kill -0 "$app_pid" 2>/dev/null || fail "the app is gone"

echo "5. Ctrl+F opens Search with the field focused; typing fire leaves one card"
xdotool windowfocus --sync "$window"
screenshot search-card-before "$search_card_region"
xdotool key --clearmodifiers ctrl+f
xdotool type --delay 60 fire
fire_card_drawn() {
  settled search-card "$search_card_region" && [ "$(pixels_differing search-card-before search-card)" -gt 100 ] \
    && [ "$(identify -format %k "$out/search-card.png")" -gt 200 ]
}
wait_for 10 fire_card_drawn || fail "no single card under the Search field after typing fire"
screenshot search-fire

echo "6. a click on the card opens Fire; one click on play starts it (nothing is heard, so the tap starts)"
click "$search_card_x" "$search_card_y"
wait_for 10 log_has "image: Fire" || fail "the click on the Search card did not open Fire"
wait_for 10 differs search-fire fire-opened "${window_w}x${window_h}+0+0" || fail "the player screen for Fire was not drawn"
wait_for 5 settled fire-button "$button_region" || fail "the play button does not hold still"
click "$button_x" "$button_y"
wait_for 10 status_is Playing || fail "one click did not start Fire (status: $(playerctl -p hushvale status 2>&1))"
title=$(playerctl -p hushvale metadata title 2>&1) || fail "playerctl reads no title: $title"
[ "$title" = Fire ] || fail "playerctl reads the title '$title', not Fire"
log_has "Name: Fire ||| Fire" || fail "no start line for Fire on the console"
screenshot fire-playing

echo "PASS in $(( ($(date +%s%N) - started) / 1000000 )) ms"
