#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every catalogue scene as the app plays it and the generated loops
# and pictures for review at a glance.
#
# Scenes: each played for 10 minutes through the app's own engine
# (hushvale-render, seed 1), kept as <build>/renders/<name>.wav (never in
# git), measured, and summed up in docs/sound-measures.md against the sound targets.
#
# Loops and pictures:
#   <out>/spectrograms/<name>.png   whole loop, both channels
#   <out>/seams/<name>.png          the last 3 s followed by the first 3 s, as the loop wraps
#   <out>/contact-sheet.png         every picture, labelled
# and prints per sound, as independent tools read it (ffmpeg's ebur128, numpy):
#   LUFS, true peak    integrated loudness and true peak
#   3s max             the loudest short-term (3 s) loudness above the integrated
#                      level, the loop played twice so windows run across the seam
#   HP300              integrated loudness through a 300 Hz high-pass (a phone speaker)
#   period, similar    the strongest repetition of the loudness envelope between
#                      0.3 and 20 s and how alike the envelope is to itself at that
#                      lag (1 = exact repetition): a steady beat scores high
# Usage: scripts/render-previews.sh [build dir] [output dir]   (default: build, <build>/previews)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/previews}
sounds=$build/assets/sounds
seed=1
minutes=10

# What the renders need: the renderer, with the sounds compiled in.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
ninja -C "$build" -j2 hushvale-render hushvale_sounds
render=$build/tools/render/hushvale-render
renders=$build/renders
mkdir -p "$renders"
started=$(date +%s)
"$render" --catalogue > "$renders/catalogue.tsv"
while IFS=$'\t' read -r name _; do
  "$render" --seed "$seed" --minutes "$minutes" --measure "$renders/$name.json" "$name" "$renders/$name.wav"
done < "$renders/catalogue.tsv"
echo "render-previews: scenes rendered and measured in $(( $(date +%s) - started )) s"
/usr/bin/python3 scripts/sounds-table.py "$renders" "$seed" "$minutes" > docs/sound-measures.md
echo "render-previews: docs/sound-measures.md written"

if ! compgen -G "$sounds/*.mp3" >/dev/null; then
  echo "render-previews: no sounds in $sounds; build first (scripts/build.sh)" >&2
  exit 1
fi
mkdir -p "$out/spectrograms" "$out/seams" "$out/pictures"

# The envelope's strongest periodicity: RMS in 10 ms frames, its circular
# autocorrelation (the loop repeats), and of the peaks in 0.3-20 s that stand
# out from their surroundings the highest, or the shortest lag within 10 % of
# it (a beat, not its multiples). "-" when nothing repeats.
periodicity() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, wave
import numpy as np
with wave.open(sys.argv[1]) as w:
    rate, channels = w.getframerate(), w.getnchannels()
    x = np.frombuffer(w.readframes(w.getnframes()), dtype='<i2').astype(float).reshape(-1, channels).mean(axis=1)
hop = rate // 100
env = np.sqrt((x[: len(x) // hop * hop].reshape(-1, hop) ** 2).mean(axis=1))
env -= env.mean()
spectrum = np.fft.rfft(env)
ac = np.fft.irfft(spectrum * np.conj(spectrum), len(env))
ac /= ac[0]
peaks = []
for k in range(30, min(2001, len(ac) - 1)):
    if ac[k] > ac[k - 1] and ac[k] >= ac[k + 1]:
        w = max(25, k // 3)
        rise = ac[k] - max(ac[max(1, k - w):k].min(), ac[k + 1:k + w + 1].min())
        if rise >= 0.02:
            peaks.append(k)
if not peaks:
    print("- -")
else:
    best = max(ac[k] for k in peaks)
    k = min(k for k in peaks if ac[k] >= 0.9 * best) if best > 0 else max(peaks, key=lambda k: ac[k])
    print(f"{k / 100:.2f} {ac[k]:.2f}")
PY
}

printf '%-30s %8s %8s %10s %8s %8s %7s %7s\n' "sound" "seconds" "LUFS" "true peak" "3s max" "HP300" "period" "similar"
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
  shortmax=$(ffmpeg -hide_banner -nostats -stream_loop 1 -i "$wav" -filter_complex ebur128 -f null - 2>&1 |
    sed -n 's/.* t: *\([0-9.]*\) .* S: *\([-0-9.]*\) .*/\1 \2/p' | awk '$1 >= 3 && (m == "" || $2 > m) { m = $2 } END { print m }')
  phone=$(ffmpeg -hide_banner -nostats -i "$wav" -af highpass=f=300,ebur128 -f null - 2>&1 |
    awk '/Summary:/ { s = 1 } s && $1 == "I:" { print $2 }')
  read -r period similar < <(periodicity "$wav")
  printf '%-30s %8.3f %8s %10s %+8.1f %8s %7s %7s\n' "$name" "$seconds" "$lufs" "$peak" \
    "$(awk -v s="$shortmax" -v i="$lufs" 'BEGIN { print s - i }')" "$phone" "$period" "$similar"
done

for svg in assets/pictures/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert -h 320 "$svg" -o "$out/pictures/$name.png"
done
montage -font DejaVu-Sans -label '%t' "$out"/pictures/*.png -tile 6x -geometry 300x200+6+6 \
  -background '#1c1c1e' -fill white "$out/contact-sheet.png"
echo "previews in $out"
