#!/usr/bin/env bash
# Renders the generated sounds and the pictures for review at a glance:
#   <out>/spectrograms/<name>.png   whole loop, both channels
#   <out>/seams/<name>.png          the last 3 s followed by the first 3 s, as the loop wraps
#   <out>/contact-sheet.png         every picture, labelled
# and prints each sound's loudness as an independent meter (ffmpeg's ebur128) reads it.
# Usage: scripts/render-previews.sh [build dir] [output dir]   (default: build, <build>/previews)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/previews}
sounds=$build/assets/sounds
if ! compgen -G "$sounds/*.mp3" >/dev/null; then
  echo "render-previews: no sounds in $sounds; build first (scripts/build.sh)" >&2
  exit 1
fi
mkdir -p "$out/spectrograms" "$out/seams" "$out/pictures"

printf '%-30s %10s %12s %12s\n' "sound" "seconds" "LUFS" "true peak"
# ffmpeg decodes with the LAME tag's gapless trimming (sox's decoder does not),
# so the spectrograms and the seam view show exactly the loop that plays.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
wav=$tmp/loop.wav
for mp3 in "$sounds"/*.mp3; do
  name=$(basename "$mp3" .mp3)
  ffmpeg -hide_banner -loglevel error -y -i "$mp3" -f wav "$wav"
  sox "$wav" -n spectrogram -x 1600 -Y 600 -z 90 -t "$name" -o "$out/spectrograms/$name.png"
  sox "$wav" "$tmp/end.wav" trim -3
  sox "$wav" "$tmp/start.wav" trim 0 3
  sox "$tmp/end.wav" "$tmp/start.wav" -n \
    spectrogram -x 1200 -Y 600 -z 90 -t "$name: last 3 s | first 3 s" -o "$out/seams/$name.png"
  seconds=$(soxi -D "$wav")
  read -r lufs peak < <(ffmpeg -hide_banner -nostats -i "$wav" -filter_complex ebur128=peak=true -f null - 2>&1 |
    awk '/Summary:/ { s = 1 } s && $1 == "I:" { i = $2 } s && $1 == "Peak:" { p = $2 } END { print i, p }')
  printf '%-30s %10.3f %12s %12s\n' "$name" "$seconds" "$lufs" "$peak"
done

for svg in assets/pictures/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert -h 320 "$svg" -o "$out/pictures/$name.png"
done
montage -font DejaVu-Sans -label '%t' "$out"/pictures/*.png -tile 6x -geometry 300x200+6+6 \
  -background '#1c1c1e' -fill white "$out/contact-sheet.png"
echo "previews in $out"
