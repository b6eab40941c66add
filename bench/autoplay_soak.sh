#!/usr/bin/env bash
# Two hours of game time (a round of every city and the start of the next) played by the autoplay bot from a fresh save, headless without
# rendering, as a check on frame cost and memory over a long session:
#   frame_share_pct   the mean frame's share of a 16.7 ms frame (target: under 5)
#   p99_ms            the 99th percentile frame
#   rss_mb            peak resident memory of the run (target: under 100)
#   rss_drift_pct     how much the memory grew from minute 5 to the end of the same run (a figure
#                     to read, not a target: a later city's world is larger and takes more)
#   rss_level_drift_pct  the most any level's memory grew from its second whole minute to its
#                     last (target: under 2; what grows while one city is played is a leak)
#   rss_cycle_drift_pct  once every city has been played, how much more the memory rose than in
#                     the first round (target: under 2; memory is bounded by the largest city,
#                     not by the number of levels played); "none" when the run ends first
#   levels            levels played (a level change within the run is what the drift after it needs)
#   live_objects      engine objects alive at the end; they must not grow without bound
#                     (live_objects_5: at minute 5, from a run of its own with the same seed, which
#                     plays the same first five minutes)
# Memory by minute comes from the run itself (the timing block's peakRssKiBByMinute).
#
#   bash bench/autoplay_soak.sh            # GAME defaults to build/apps/sinkhole
#   MINUTES=60 SEED=3 bash bench/autoplay_soak.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
game=${GAME:-$root/build/apps/sinkhole}
data=${DATA:-$root/data}
minutes=${MINUTES:-120}
seed=${SEED:-1}
if [[ ! -x $game ]]; then
  echo "autoplay_soak: $game is not built (bash scripts/build.sh)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache

play() {  # play SECONDS NAME
  "$game" --headless --autoplay --seed "$seed" --seconds "$1" --save "$work/$2.db" --reset-save --data "$data" \
    --state-out "$work/$2.json" >"$work/$2.log" 2>&1 ||
    { echo "autoplay_soak: the $2 run failed:" >&2; cat "$work/$2.log" >&2; exit 1; }
}
play 300 five &
play $((minutes * 60)) long &
wait -n && wait -n

level_count=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["levels"]))' "$data/levels.json")
python3 - "$work/five.json" "$work/long.json" "$minutes" "$level_count" <<'PY'
import json, math, sys
five, full = (json.load(open(f)) for f in sys.argv[1:3])
minutes = int(sys.argv[3])
t = full["timing"]
by_minute = t["peakRssKiBByMinute"]  # [k] = the peak by the end of minute k + 1
share = t["meanMs"] / (1000.0 / 60.0) * 100.0
rss = t["peakRssKiB"] / 1024.0
drift = (by_minute[-1] - by_minute[4]) / by_minute[4] * 100.0
sites = full["pacing"]["sitesBought"]
levels = full["pacing"]["levels"]
level_count = int(sys.argv[4])
# Each level's minutes: from its second whole minute (its world is laid out when it loads) to
# the minute before the next one began.
level_drifts = []
for i, level in enumerate(levels):
    first = math.ceil(level["start"] / 60.0) + 1
    last = math.floor(levels[i + 1]["start"] / 60.0) if i + 1 < len(levels) else minutes
    if last - first >= 2:
        window = by_minute[first - 1:last]
        level_drifts.append((max(window) - window[0]) / window[0] * 100.0)
level_drift = max(level_drifts, default=0.0)
# The first round: every minute before the first level played a second time.
if len(levels) > level_count:
    round_end = math.floor(levels[level_count]["start"] / 60.0)
    cycle = (max(by_minute[round_end:]) - max(by_minute[:round_end])) / max(by_minute[:round_end]) * 100.0
else:
    cycle = None
p = full["progress"]
print(f"{minutes} minutes of autoplay: {t['frames']} frames, mean {t['meanMs']:.3f} ms, p99 {t['p99Ms']:.3f} ms, "
      f"worst after the first second {t['worstAfterFirstSecondMs']:.2f} ms")
print(f"played: {p['sitesBought']} sites (the last at minute {sites[-1] / 60.0:.1f}), {p['holeRuns']} runs, "
      f"{p['objectsSwallowed']} swallowed, {p['itemsDelivered']} delivered, {p['upgradesBought']} upgrades")
print("peak memory by minute (MB): " + " ".join(f"{v / 1024.0:.1f}" for v in by_minute))
print(f"live objects {full['liveObjects']} at the end, {five['liveObjects']} at minute 5")
print("levels: " + ", ".join(f"{l['level']} from minute {l['start'] / 60.0:.1f}" for l in levels))
ok = share < 5.0 and rss < 100.0 and level_drift < 2.0 and (cycle is None or cycle < 2.0)
cycle_text = "none" if cycle is None else f"{cycle:.2f}"
print(f"RESULT autoplay_soak frame_share_pct={share:.2f} p99_ms={t['p99Ms']:.3f} rss_mb={rss:.1f} "
      f"rss_drift_pct={drift:.2f} rss_level_drift_pct={level_drift:.2f} rss_cycle_drift_pct={cycle_text} live_objects={full['liveObjects']} "
      f"live_objects_5={five['liveObjects']} levels={len(levels)} ok={1 if ok else 0}")
PY
