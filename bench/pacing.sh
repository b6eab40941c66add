#!/usr/bin/env bash
# The game's pacing from a fresh save, as the autoplay bot plays it headless (at many times real
# time): the moments of the state summary's pacing log, checked against the targets
#   first_site_s        the first site bought              at most 180 s
#   first_upgrade_run   hole runs begun before the first upgrade was bought   at most 2
#   area1_open_s        sale area 1 (the second) opened    at most 600 s
#   level1_s            level 1's city built                from 480 to 1200 s
#   level_ratio_min/max each later level's time over the one before   from 1.2 to 2
#   first_repeat_s      game time before a level is played a second time (the end of the list)
#                                                           at least 3600 s
#   min_run_swallowed   the fewest objects a hole run swallowed while its level had sites left
#                       (the run cut short by the end of play not counted)   at least 10
#   longest_quiet_s     the longest stretch without money, a pickup, a delivery or a purchase
#                                                           at most 60 s
#   unfinished          seeds that played a level longer than 3 x level1_s without finishing it   0
# Times are game seconds from the first frame; a level's time runs from the NEXT that opened it
# (0 for the first) to its city built. One run per seed (SEEDS, default "1 2 3"); the table
# shows each, the RESULT line the worst of them (levels=<median seconds per level, ...>), with
# ok=1 when every target holds.
#
#   bash bench/pacing.sh                  # GAME defaults to build/apps/sinkhole
#   SEEDS="1 2 3 4 5 6 7 8" SECONDS_OF_PLAY=9000 bash bench/pacing.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
game=${GAME:-$root/build/apps/sinkhole}
data=${DATA:-$root/data}
seeds=${SEEDS:-1 2 3}
play=${SECONDS_OF_PLAY:-7200}
level_count=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["levels"]))' "$data/levels.json")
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

python3 - "$level_count" "$work" $seeds <<'PY'
import json, statistics, sys
level_count, work, seeds = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
never = float("inf")
rows, per_level = [], [[] for _ in range(level_count)]
for seed in seeds:
    s = json.load(open(f"{work}/state{seed}.json"))
    p = s["pacing"]
    levels = p["levels"]
    times = [l["finish"] - l["start"] for l in levels if l["finish"] is not None]
    for i, t in enumerate(times[:level_count]):
        per_level[i].append(t)
    first = times[:level_count]
    ratios = [b / a for a, b in zip(first, first[1:])]
    # A level is played again once the list has been played through: the start of the level
    # after the last of the list.
    repeat = levels[level_count]["start"] if len(levels) > level_count else p["until"]
    # Runs while the level in play had sites left: every run begun before its level's finish.
    finishes = [(l["start"], l["finish"] if l["finish"] is not None else never) for l in levels]
    runs = p["runs"][:-1]
    busy = [r for r in runs if any(a <= r["start"] < b for a, b in finishes)]
    bought = p["sitesBought"]
    area1 = next((a["time"] for a in p["areasOpened"] if a["area"] == 1), never)
    stuck = any(l["finish"] is None and p["until"] - l["start"] > 3 * (first[0] if first else 1200) for l in levels)
    rows.append({
        "seed": seed,
        "first_site_s": bought[0] if bought else never,
        "first_upgrade_run": p["purchases"][0]["runsStarted"] if p["purchases"] else never,
        "area1_open_s": area1,
        "level1_s": first[0] if first else never,
        "levels": ",".join(f"{t:.0f}" for t in first) or "none",
        "level_ratio_min": min(ratios, default=0.0),
        "level_ratio_max": max(ratios, default=never),
        "first_repeat_s": repeat,
        "min_run_swallowed": min((r["swallowed"] for r in busy), default=0),
        "longest_quiet_s": p["longestQuiet"],
        "finished": len(times),
        "unfinished": 1 if stuck else 0,
    })
cols = ["seed", "first_site_s", "first_upgrade_run", "area1_open_s", "level1_s", "levels", "level_ratio_min",
        "level_ratio_max", "first_repeat_s", "min_run_swallowed", "longest_quiet_s", "finished", "unfinished"]
def fmt(v):
    if v == never:
        return "never"
    if isinstance(v, float):
        return f"{v:.2f}" if v < 10 else f"{v:.0f}"
    return str(v)
print("| " + " | ".join(cols) + " |")
print("|" + "---|" * len(cols))
for r in rows:
    print("| " + " | ".join(fmt(r[c]) for c in cols) + " |")
worst = {
    "first_site_s": max(r["first_site_s"] for r in rows),
    "first_upgrade_run": max(r["first_upgrade_run"] for r in rows),
    "area1_open_s": max(r["area1_open_s"] for r in rows),
    "level1_min_s": min(r["level1_s"] for r in rows),
    "level1_max_s": max(r["level1_s"] for r in rows),
    "level_ratio_min": min(r["level_ratio_min"] for r in rows),
    "level_ratio_max": max(r["level_ratio_max"] for r in rows),
    "first_repeat_s": min(r["first_repeat_s"] for r in rows),
    "min_run_swallowed": min(r["min_run_swallowed"] for r in rows),
    "longest_quiet_s": max(r["longest_quiet_s"] for r in rows),
    "unfinished": sum(r["unfinished"] for r in rows),
}
ok = (worst["first_site_s"] <= 180 and worst["first_upgrade_run"] <= 2 and worst["area1_open_s"] <= 600 and
      worst["level1_min_s"] >= 480 and worst["level1_max_s"] <= 1200 and worst["level_ratio_min"] >= 1.2 and
      worst["level_ratio_max"] <= 2.0 and worst["first_repeat_s"] >= 3600 and worst["min_run_swallowed"] >= 10 and
      worst["longest_quiet_s"] <= 60 and worst["unfinished"] == 0 and
      all(len(per_level[i]) == len(rows) for i in range(level_count)))
medians = ",".join(f"{statistics.median(t):.0f}" if t else "never" for t in per_level)
print("RESULT pacing levels=" + medians + " " + " ".join(f"{k}={fmt(v)}" for k, v in worst.items()) +
      f" seeds={len(rows)} ok={1 if ok else 0}")
PY
