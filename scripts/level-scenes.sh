#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the level of every scene with events from what the app's engine makes
# of it: each is played offline for ten minutes from a few seeds
# (hushvale-render), its integrated loudness measured, and the scene's
# "levelDb" in assets/scenes/<name>.json moved by what it misses -23 LUFS by
# on average. Then the scenes are generated again at their new level.
#
# Run it after changing a scene's events or a recipe; the asset tests say
# when a scene has drifted from the common loudness.
# Usage: scripts/level-scenes.sh [build dir] [sound ...]   (default: build, every scene with events)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
# Other seeds than the renders that judge the scenes (the asset tests,
# render-previews), so a level is not fitted to the stretch it is judged by.
seeds=(101 102 103)
minutes=10
target=-23

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
ninja -C "$build" -j2 hushvale-render hushvale_sounds
render=$build/tools/render/hushvale-render
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in assets/scenes/*.json; do
    if /usr/bin/python3 -c 'import json, sys; sys.exit(0 if json.load(open(sys.argv[1])).get("events") else 1)' "$source"; then
      names+=("$(basename "$source" .json)")
    fi
  done
fi

for name in "${names[@]}"; do
  source="assets/scenes/$name.json"
  [ -f "$source" ] || { echo "level-scenes: no scene $source" >&2; exit 1; }
  for seed in "${seeds[@]}"; do
    "$render" --seed "$seed" --minutes "$minutes" --measure "$tmp/$seed.json" "$name" "$tmp/render.wav" 2>/dev/null
  done
  /usr/bin/python3 - "$source" "$target" "$tmp" "${seeds[@]}" <<'PY'
import json, re, sys
source, target, tmp, seeds = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4:]
measured = [json.load(open(f"{tmp}/{seed}.json"))["integrated"] for seed in seeds]
mean = sum(measured) / len(measured)
text = open(source).read()
old = json.loads(text).get("levelDb", 0.0)
new = round(old + target - mean, 2)
line = re.compile(r'^(\{\s*"levelDb":\s*)(-?[0-9.]+)', re.S)
if line.match(text):
    text = line.sub(lambda m: m.group(1) + f"{new:g}", text, count=1)
elif '"levelDb"' in text:
    sys.exit(f"level-scenes: {source}: put \"levelDb\" first to let this script set it")
else:
    text = re.sub(r'^\{', '{\n  "levelDb": ' + f"{new:g}" + ',', text, count=1)
json.loads(text)  # still a scene file
open(source, "w").write(text)
figures = ", ".join(f"{m:.2f}" for m in measured)
print(f"{source}: {figures} LUFS (mean {mean:.2f}); levelDb {old:g} -> {new:g}")
PY
done

# The scenes again, at their new levels.
ninja -C "$build" -j2 hushvale_sounds
echo "level-scenes: done; scripts/render-previews.sh $build measures the result"
