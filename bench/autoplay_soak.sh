#!/usr/bin/env bash
# Half an hour of game time played by the autoplay bot from a fresh save, headless without
# rendering, as a check on frame cost and memory over a long session:
#   frame_share_pct   the mean frame's share of a 16.7 ms frame (target: under 5)
#   p99_ms            the 99th percentile frame
#   rss_mb            peak resident memory of the 30-minute run (target: under 100)
#   rss_drift_pct     how much that peak grew from minute 5 to minute 30 of the same run (target:
#                     under 2)
#   rss_settled_drift_pct  the same from the first whole minute after the first level change (a
#                     city's world is laid out when it loads; what grows over the levels after it
#                     is a leak); with no level change, after the last site was bought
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
minutes=${MINUTES:-30}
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

python3 - "$work/five.json" "$work/long.json" "$minutes" <<'PY'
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
if len(levels) > 1:
    settled_from = min(math.ceil(levels[1]["start"] / 60.0) + 1, minutes)
else:
    settled_from = min(math.ceil(sites[-1] / 60.0) + 1, minutes) if sites else minutes
settled = (by_minute[-1] - by_minute[settled_from - 1]) / by_minute[settled_from - 1] * 100.0
p = full["progress"]
print(f"{minutes} minutes of autoplay: {t['frames']} frames, mean {t['meanMs']:.3f} ms, p99 {t['p99Ms']:.3f} ms, "
      f"worst after the first second {t['worstAfterFirstSecondMs']:.2f} ms")
print(f"played: {p['sitesBought']} sites (the last at minute {sites[-1] / 60.0:.1f}), {p['holeRuns']} runs, "
      f"{p['objectsSwallowed']} swallowed, {p['itemsDelivered']} delivered, {p['upgradesBought']} upgrades")
print("peak memory by minute (MB): " + " ".join(f"{v / 1024.0:.1f}" for v in by_minute))
print(f"live objects {full['liveObjects']} at the end, {five['liveObjects']} at minute 5")
print("levels: " + ", ".join(f"{l['level']} from minute {l['start'] / 60.0:.1f}" for l in levels))
# The world grows until the last site is bought (areas open, buildings rise): what it takes from
# minute 5 on must stay under 2 %, and a leak is what still grows after the last site.
ok = share < 5.0 and rss < 100.0 and drift < 2.0 and settled < 2.0
print(f"RESULT autoplay_soak frame_share_pct={share:.2f} p99_ms={t['p99Ms']:.3f} rss_mb={rss:.1f} "
      f"rss_drift_pct={drift:.2f} rss_settled_drift_pct={settled:.2f} live_objects={full['liveObjects']} "
      f"live_objects_5={five['liveObjects']} levels={len(levels)} ok={1 if ok else 0}")
PY
