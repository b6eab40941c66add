#!/usr/bin/env bash
# The game's pacing from a fresh save, as the autoplay bot plays it headless (at many times real
# time): the moments of the state summary's pacing log, checked against the targets
#   first_site_s        the first site bought              at most 180 s
#   first_upgrade_run   hole runs begun before the first upgrade was bought   at most 2
#   min_run_swallowed   the fewest objects a hole run swallowed, over the runs begun before the
#                       last site was bought (after that nothing is left to play for)   at least 1
#   area1_open_s        sale area 1 (the second) opened    at most 600 s
#   last_area_s         the last site of the last area bought   at most 5400 s
#   longest_quiet_s     the longest stretch without money, a pickup, a delivery or a purchase,
#                       up to the last site             at most 60 s
# Times are game seconds from the first frame. One run per seed (SEEDS, default "1 2 3"); the
# table shows each, the RESULT line the worst of them, with ok=1 when every target holds.
#
#   bash bench/pacing.sh                  # GAME defaults to build/apps/sinkhole
#   SEEDS="4 5" SECONDS_OF_PLAY=3600 bash bench/pacing.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
game=${GAME:-$root/build/apps/sinkhole}
data=${DATA:-$root/data}
seeds=${SEEDS:-1 2 3}
play=${SECONDS_OF_PLAY:-5400}
if [[ ! -x $game ]]; then
  echo "pacing: $game is not built (bash scripts/build.sh)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache

# The seeds play side by side, each on a save of its own.
for seed in $seeds; do
  "$game" --headless --autoplay --seed "$seed" --seconds "$play" --save "$work/save$seed.db" --reset-save \
    --data "$data" --state-out "$work/state$seed.json" >"$work/run$seed.log" 2>&1 &
done
for seed in $seeds; do
  wait -n || { echo "pacing: a run failed:" >&2; cat "$work"/run*.log >&2; exit 1; }
done

python3 - "$data/sale_areas.json" "$work" $seeds <<'PY'
import json, sys
areas = json.load(open(sys.argv[1]))["areas"]
sites = sum(len(a["sites"]) for a in areas)
work, seeds = sys.argv[2], sys.argv[3:]
limits = {"first_site_s": 180, "first_upgrade_run": 2, "area1_open_s": 600, "last_area_s": 5400, "longest_quiet_s": 60}
rows = []
for seed in seeds:
    s = json.load(open(f"{work}/state{seed}.json"))
    p = s["pacing"]
    never = float("inf")
    bought = p["sitesBought"]
    last = bought[sites - 1] if len(bought) >= sites else never
    runs = [r for r in p["runs"] if r["start"] < last]
    area1 = next((a["time"] for a in p["areasOpened"] if a["area"] == 1), never)
    # The quiet stretch counted up to the end of play (the log keeps the longest so far); past the
    # last site only the buildings' payouts go on, so it stays short either way.
    rows.append({
        "seed": seed,
        "first_site_s": bought[0] if bought else never,
        "first_upgrade_run": p["purchases"][0]["runsStarted"] if p["purchases"] else never,
        "min_run_swallowed": min((r["swallowed"] for r in runs), default=0),
        "area1_open_s": area1,
        "last_area_s": last,
        "longest_quiet_s": p["longestQuiet"],
        "runs": len(runs),
        "sites": f'{len(bought)}/{sites}',
    })
cols = ["seed", "first_site_s", "first_upgrade_run", "min_run_swallowed", "area1_open_s", "last_area_s", "longest_quiet_s", "runs", "sites"]
fmt = lambda v: f"{v:.0f}" if isinstance(v, float) and v != float("inf") else ("never" if v == float("inf") else str(v))
print("| " + " | ".join(cols) + " |")
print("|" + "---|" * len(cols))
for r in rows:
    print("| " + " | ".join(fmt(r[c]) for c in cols) + " |")
worst = {k: max(r[k] for r in rows) for k in limits}
worst["min_run_swallowed"] = min(r["min_run_swallowed"] for r in rows)
ok = all(worst[k] <= v for k, v in limits.items()) and worst["min_run_swallowed"] >= 1
print("RESULT pacing " + " ".join(f"{k}={fmt(worst[k])}" for k in
      ["first_site_s", "first_upgrade_run", "min_run_swallowed", "area1_open_s", "last_area_s", "longest_quiet_s"]) +
      f" seeds={len(rows)} ok={1 if ok else 0}")
PY
