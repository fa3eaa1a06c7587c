#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes docs/sound-measures.md (to standard output) from the measures of the scene
renders that scripts/render-previews.sh makes: <renders>/catalogue.tsv (name,
tab, lists) and <renders>/<name>.json (hushvale-render --measure)."""
import json
import sys
from pathlib import Path

renders, seed, minutes = Path(sys.argv[1]), sys.argv[2], sys.argv[3]

TARGET_LUFS, TARGET_TOLERANCE = -23.0, 0.5
HP_SPREAD_MAX = 3.0
SLEEP_MOMENTARY_MAX, SLEEP_SHORT_MAX = 6.0, 4.0
FIRE_TRANSIENTS_MIN = 5.0
STRIKE_MIN = 2.0
NIGHTINGALE_QUIETEST_MIN = -15.0
REPETITION_MAX = 0.5
# A scene whose short-term loudness moves less than this (95th less 10th
# percentile) is a steady bed: its envelope is mostly the fine grain of a
# loop, which repeats with the loop without being heard as a repeat.
STEADY_SPREAD = 2.0

rows = []
for line in (renders / "catalogue.tsv").read_text().splitlines():
    name, _, lists = line.partition("\t")
    m = json.loads((renders / f"{name}.json").read_text())
    rows.append((name, lists.split(",") if lists else [], m))


def mark(ok):
    return "pass" if ok else "**FAIL**"


def lu(value):
    return f"{value:+.1f}".replace("-", "−")


def lufs(value):
    return f"{value:.1f}".replace("-", "−")


hp_values = [m["integratedHighPassed"] for _, _, m in rows]
hp_spread = max(hp_values) - min(hp_values)
failures = []

out = []
out.append("# The sounds, measured")
out.append("")
out.append(f"Every catalogue scene played for {minutes} minutes through the app's own engine "
           f"(`hushvale-render --seed {seed}`: the same scheduler, decoder, placement and mixer as the app), "
           "then measured with the generator's BS.1770 meter. Written by `scripts/render-previews.sh`; "
           "do not edit by hand.")
out.append("")
out.append("Columns: **I** integrated loudness; **HP** integrated through a 300 Hz high-pass (a phone speaker); "
           "**M max**, **S max** the loudest momentary (400 ms) and short-term (3 s) loudness over I; "
           "**Quietest 3 s** the lowest short-term loudness from I; **S spread** how far the short-term "
           "loudness moves (95th less 10th percentile); **Repeat** how much comes round again: at the lag "
           "(20 s or more, shown) where the scene repeats most, the mean correlation of every 10-s window of the "
           "loudness envelope (100 ms levels) with the window that far on (a loop heard alone: 1; sound that "
           "never comes round: about 0); **Closest pair** the single closest two such windows, for reference "
           "only; **Events** the events the scene started.")
out.append("")
out.append("Why the mean at a lag and not the closest pair: chance finds a close pair in any ten minutes of "
           "varied sound. Fresh noise with random bursts, in which nothing repeats, has a closest pair of 0.99, "
           "and steady fresh noise 0.49; the mean at its worst lag is 0.10 and 0.06, while the same noise "
           "looped every 80 s scores 1.00 at 80 s.")
out.append("")
out.append("| Sound | Lists | Events | I (LUFS) | HP (LUFS) | M max (LU) | S max (LU) | Quietest 3 s (LU) | S spread (LU) | Repeat | Closest pair |")
out.append("|---|---|---:|---|---|---|---|---|---:|---|---:|")
for name, lists, m in rows:
    i = m["integrated"]
    ok_i = abs(i - TARGET_LUFS) <= TARGET_TOLERANCE
    cells = [name, ", ".join(lists) or "search only", str(m["events"]), f"{lufs(i)} {mark(ok_i)}",
             lufs(m["integratedHighPassed"])]
    if not ok_i:
        failures.append(f"{name}: integrated {lufs(i)} LUFS, not −23 ± 0.5")
    mom, short = m["momentaryMax"] - i, m["shortTermMax"] - i
    if "sleep" in lists:
        ok_m, ok_s = mom <= SLEEP_MOMENTARY_MAX, short <= SLEEP_SHORT_MAX
        cells += [f"{lu(mom)} {mark(ok_m)}", f"{lu(short)} {mark(ok_s)}"]
        if not ok_m:
            failures.append(f"{name} (Sleep Assistant): momentary max {lu(mom)} LU over I, not ≤ +6")
        if not ok_s:
            failures.append(f"{name} (Sleep Assistant): short-term max {lu(short)} LU over I, not ≤ +4")
    else:
        cells += [lu(mom), lu(short)]
    quiet = m["shortTermMin"] - i
    if name == "Nightingale":
        ok_q = quiet >= NIGHTINGALE_QUIETEST_MIN
        cells.append(f"{lu(quiet)} {mark(ok_q)}")
        if not ok_q:
            failures.append(f"{name}: quietest 3 s {lu(quiet)} LU from I, not ≥ −15")
    else:
        cells.append(lu(quiet))
    spread = m["shortTermSpread"]
    cells.append(f"{spread:.1f}")
    rep, lag = m["repetition"], m["repetitionLagSeconds"]
    if spread <= STEADY_SPREAD:
        cells.append(f"{rep:.2f} at {lag:.0f} s, steady bed, excepted")
    else:
        ok_r = rep <= REPETITION_MAX
        cells.append(f"{rep:.2f} at {lag:.0f} s {mark(ok_r)}")
        if not ok_r:
            failures.append(f"{name}: repetition {rep:.2f} at {lag:.0f} s, not ≤ 0.5")
    cells.append(f"{m['closestPair']:.2f}")
    out.append("| " + " | ".join(cells) + " |")

out.append("")
ok_spread = hp_spread <= HP_SPREAD_MAX
if not ok_spread:
    failures.append(f"high-passed loudness spreads {hp_spread:.1f} LU across the scenes, not ≤ 3")
out.append(f"**High-passed spread** across the scenes (loudest HP less quietest): {hp_spread:.1f} LU, "
           f"target ≤ 3 LU: {mark(ok_spread)} (loudest {lufs(max(hp_values))}, quietest {lufs(min(hp_values))} LUFS).")
out.append("")

for name, _, m in rows:
    if name == "Fire":
        t = m["transientsPerSecond"]
        ok = t >= FIRE_TRANSIENTS_MIN
        if not ok:
            failures.append(f"Fire: {t:.1f} transients/s, not ≥ 5")
        out.append(f"**Fire, crackle:** {t:.1f} transients a second (1 ms blocks above 2 kHz rising 6 dB or more "
                   f"over the median of the second around; one count within 20 ms), target ≥ 5: {mark(ok)}.")
        out.append("")
    if name == "Thunderstorm and light rain":
        hp = m["integratedHighPassed"]
        peaks = [p - hp for p in m["strikePeaksHighPassed"]]
        weak = [p for p in peaks if p < STRIKE_MIN]
        if not peaks:
            failures.append("Thunderstorm and light rain: no strike found")
            text = "no strike found (nothing stands 3 LU over the high-passed momentary median around it)"
        else:
            text = ", ".join(lu(p) for p in peaks) + " LU"
            if weak:
                failures.append(f"Thunderstorm and light rain: {len(weak)} of {len(peaks)} strikes under +2 LU over HP")
        out.append(f"**Thunderstorm and light rain, strikes:** each strike's high-passed momentary peak over the "
                   f"high-passed integrated loudness ({len(peaks)} found where it stands 3 LU or more over its median "
                   f"of the 30 s around): {text}; target each ≥ +2 LU: {mark(bool(peaks) and not weak)}. "
                   f"The loudest high-passed 400 ms of the render stands {lu(m['momentaryMaxHighPassed'] - hp)} LU "
                   "over the high-passed integrated loudness.")
        out.append("")

out.append(f"Steady beds (short-term loudness moving ≤ {STEADY_SPREAD:.0f} LU), where a high correlation is the "
           "loop's fine grain repeating and is excepted: "
           + (", ".join(n for n, _, m in rows if m["shortTermSpread"] <= STEADY_SPREAD) or "none") + ".")
out.append("")
out.append("Render time: " + ", ".join(f"{n} {m['renderSeconds']:.0f} s" for n, _, m in rows) + ".")
out.append("")
out.append("## Targets missed")
out.append("")
out.extend(f"- {f}" for f in failures) if failures else out.append("None.")
print("\n".join(out))
