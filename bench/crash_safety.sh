#!/usr/bin/env bash
# Crash safety of the save: one save file, played again and again by the autoplay bot, each run
# killed with kill -9 at a random moment (KILLS runs, default 50; each lives 0.05 to 0.5 s of wall
# time, up to about two minutes of game time headless). After every kill the save must
#   - pass SQLite's integrity check, and not have been set aside by the game (no .corrupt- file);
#   - never go backwards: no upgrade level lower than after the kill before, the sale level and
#     every site's bought flag never lower, no site needing more than it did;
#   - agree with itself: money plus the price of every level bought never falls (a price taken
#     without its level, or money lost, would make it fall).
#   kills, bad          how many kills, how many saves broke a rule (target: 0)
#   levels, sites       the upgrade levels and sites bought at the end (the runs got somewhere)
#
#   bash bench/crash_safety.sh               # GAME defaults to build/apps/sinkhole
#   KILLS=10 SEED=7 bash bench/crash_safety.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
game=${GAME:-$root/build/apps/sinkhole}
data=${DATA:-$root/data}
kills=${KILLS:-50}
RANDOM=${SEED:-1}
if [[ ! -x $game ]]; then
  echo "crash_safety: $game is not built (bash scripts/build.sh)" >&2
  exit 1
fi
command -v sqlite3 >/dev/null || { echo "crash_safety: needs the sqlite3 command (bash scripts/install-deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
save=$work/save.db

# The bot's first run starts the save fresh; every later one goes on with it.
fresh=--reset-save
bad=0
for kill in $(seq 1 "$kills"); do
  "$game" --headless --autoplay --seed "$kill" --seconds 100000 --save "$save" $fresh --data "$data" \
    >"$work/run$kill.log" 2>&1 &
  pid=$!
  fresh=
  sleep "$(printf '0.%03d' $((50 + RANDOM % 450)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  problems=()
  [ "$(sqlite3 "$save" 'PRAGMA integrity_check;' 2>&1)" = "ok" ] || problems+=("integrity check failed")
  if ls "$work" | grep -q 'corrupt'; then problems+=("the game set the save aside: $(cat "$work/run$kill.log")"); fi
  sqlite3 -separator ' ' "$save" 'SELECT key, value FROM sinkhole_kv ORDER BY key;' >"$work/after$kill.txt"
  if ! verdict=$(python3 - "$data/upgrades.json" "$work/after$kill.txt" "$work/before.txt" <<'PY'
import json, os, sys
tables, after_file, before_file = sys.argv[1:4]
t = json.load(open(tables))
upgrades = {"magnetRadiusLevel": t["character"]["magnetRadius"], "characterSpeedLevel": t["character"]["characterSpeed"],
            "stackCapacityLevel": t["character"]["stackCapacity"], "holeLevel": t["hole"]["holeRadius"],
            "holeSpeedLevel": t["hole"]["holeSpeed"], "holeTimeLevel": t["hole"]["holeTime"]}
def read(path):
    kv = {}
    if os.path.exists(path):
        for line in open(path):
            key, value = line.split()
            kv[key] = int(value)
    return kv
def worth(kv):  # money plus the price of every level bought
    return kv.get("money", 0) + sum(sum(table["cost"][1:kv.get(key, 0) + 1]) for key, table in upgrades.items())
after, before = read(after_file), read(before_file)
wrong = []
for key in list(upgrades) + ["saleLevel"] + [k for k in before if k.endswith("_bought")]:
    if after.get(key, 0) < before.get(key, 0):
        wrong.append(f"{key} went back from {before.get(key, 0)} to {after.get(key, 0)}")
for key, was in before.items():
    # Remaining counts of a site: 0 nothing delivered yet, n > 0 remaining, -1 none of it left.
    if key.endswith(("_wood", "_plastic", "_iron")) and not key.startswith("L"):
        now = after.get(key, 0)
        if was != 0 and (now == 0 or (was == -1 and now != -1) or (was > 0 and now > was)):
            wrong.append(f"{key} went from {was} to {now}")
if worth(after) < worth(before):
    wrong.append(f"money plus what was spent fell from {worth(before)} to {worth(after)}")
levels = sum(after.get(k, 0) for k in upgrades)
sites = sum(1 for k, v in after.items() if k.endswith("_bought") and v == 1)
print(f"levels={levels} sites={sites} worth={worth(after)}" + ("" if not wrong else " | " + "; ".join(wrong)))
sys.exit(1 if wrong else 0)
PY
  ); then problems+=("$verdict"); fi
  cp "$work/after$kill.txt" "$work/before.txt"
  if [ ${#problems[@]} -gt 0 ]; then
    bad=$((bad + 1))
    echo "kill $kill: ${problems[*]}"
  else
    echo "kill $kill: ok, $verdict"
  fi
done
levels=$(echo "$verdict" | sed -n 's/.*levels=\([0-9]*\).*/\1/p')
sites=$(echo "$verdict" | sed -n 's/.*sites=\([0-9]*\).*/\1/p')
echo "RESULT crash_safety kills=$kills bad=$bad levels=${levels:-0} sites=${sites:-0} ok=$([ "$bad" = 0 ] && echo 1 || echo 0)"
