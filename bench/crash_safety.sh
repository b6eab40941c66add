#!/usr/bin/env bash
# Crash safety of the save, measured the way the next start of the game meets it.
#
# Kills: one save file, played again and again by the autoplay bot, each run killed with kill -9
# at a random moment once it has had time to make progress (KILLS runs, default 50; each lives
# 0.2 to 1.7 s of wall time, about half a minute to five minutes of game time headless). After
# every kill
#   - a copy of the killed save (main file and log) passes SQLite's integrity check: the copy, so
#     the check's own recovery never touches the file the game meets;
#   - the game itself starts on the killed save (one frame, --state-out): it says nothing (no
#     line, nothing set aside), and what it reads never goes backwards: no upgrade level lower
#     than after the kill before, the sale level and every site's bought flag never lower, no
#     site needing more than it did, money plus the price of every level bought never falls.
#   progressed          kills whose run had made progress the kill could have lost
# Salvage kills (SALVAGE_KILLS, default 20): the save is damaged by one flipped bit in a key
# (the game must salvage it at start), the game is started on it and killed 0 to 60 ms in,
# during or around the salvage; the next start must still hold every value the save held
# before the damage (none of them fewer, none going backwards).
# Second copies (SECOND_COPIES, default 5): while one run plays the save, a second copy of the
# game is started on it: it must exit 1 with one line and change nothing; the first is then
# killed and checked as above.
#   bad                 kills, salvage kills and second copies that broke a rule (target: 0)
#   levels, sites       the upgrade levels and sites bought at the end (the runs got somewhere)
#
#   bash bench/crash_safety.sh               # GAME defaults to build/apps/sinkhole
#   KILLS=10 SALVAGE_KILLS=5 SECOND_COPIES=2 SEED=7 bash bench/crash_safety.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
game=${GAME:-$root/build/apps/sinkhole}
data=${DATA:-$root/data}
kills=${KILLS:-50}
salvage_kills=${SALVAGE_KILLS:-20}
second_copies=${SECOND_COPIES:-5}
RANDOM=${SEED:-1}
if [[ ! -x $game ]]; then
  echo "crash_safety: $game is not built (bash scripts/build.sh)" >&2
  exit 1
fi
command -v sqlite3 >/dev/null || { echo "crash_safety: needs the sqlite3 command (bash scripts/install-deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
mkdir -p "$work/play" "$work/check"
save=$work/play/save.db

# verdict AFTER BEFORE: compares two state summaries; prints the figures and what went wrong.
verdict() {
  python3 - "$data/upgrades.json" "$1" "$2" <<'PY'
import json, os, sys
tables, after_file, before_file = sys.argv[1:4]
t = json.load(open(tables))
upgrades = {"magnetRadiusLevel": t["character"]["magnetRadius"], "characterSpeedLevel": t["character"]["characterSpeed"],
            "stackCapacityLevel": t["character"]["stackCapacity"], "holeLevel": t["hole"]["holeRadius"],
            "holeSpeedLevel": t["hole"]["holeSpeed"], "holeTimeLevel": t["hole"]["holeTime"]}
def read(path):
    return json.load(open(path))["stored"] if os.path.exists(path) else {}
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
lost = sorted(set(before) - set(after))
if lost:
    wrong.append(f"{len(lost)} of {len(before)} values gone ({', '.join(lost[:5])})")
levels = sum(after.get(k, 0) for k in upgrades)
sites = sum(1 for k, v in after.items() if k.endswith("_bought") and v == 1)
progressed = int(after != before)
print(f"levels={levels} sites={sites} worth={worth(after)} progressed={progressed}" +
      ("" if not wrong else " | " + "; ".join(wrong)))
sys.exit(1 if wrong else 0)
PY
}

# check_killed_save NAME: the copy's integrity, then the game's own start on the killed save;
# appends to `problems`, sets `verdict_line`; the summary becomes the next "before".
check_killed_save() {
  rm -f "$work/check/"*
  cp "$save" "$work/check/copy.db"
  [ -e "$save-wal" ] && cp "$save-wal" "$work/check/copy.db-wal"
  [ "$(sqlite3 "$work/check/copy.db" 'PRAGMA integrity_check;' 2>&1)" = "ok" ] || problems+=("the copy fails the integrity check")
  if ! "$game" --headless --frames 1 --save "$save" --data "$data" --state-out "$work/after.json" >"$work/start.log" 2>&1; then
    problems+=("the next start failed: $(head -c 300 "$work/start.log")")
  elif [ -s "$work/start.log" ]; then
    problems+=("the next start said: $(head -c 300 "$work/start.log")")
  fi
  if ls "$work/play" | grep -qv '^save\.db\(-wal\)\?$'; then problems+=("files beside the save: $(ls "$work/play" | tr '\n' ' ')"); fi
  if ! verdict_line=$(verdict "$work/after.json" "$work/before.json"); then problems+=("$verdict_line"); fi
  cp "$work/after.json" "$work/before.json"
}

report() {  # report NAME: one line per attempt
  if [ ${#problems[@]} -gt 0 ]; then
    bad=$((bad + 1))
    echo "$1: ${problems[*]}"
  else
    echo "$1: ok, $verdict_line"
  fi
}

bad=0
progressed=0
# The bot's first run starts the save fresh; every later one goes on with it.
fresh=--reset-save
for kill in $(seq 1 "$kills"); do
  "$game" --headless --autoplay --seed "$kill" --seconds 100000 --save "$save" $fresh --data "$data" \
    >"$work/run.log" 2>&1 &
  pid=$!
  fresh=
  sleep "$(printf '%d.%03d' $(((200 + RANDOM % 1500) / 1000)) $(((200 + RANDOM % 1500) % 1000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  problems=()
  [ -s "$work/run.log" ] && problems+=("the killed run said: $(head -c 300 "$work/run.log")")
  check_killed_save
  case $verdict_line in *progressed=1*) progressed=$((progressed + 1)) ;; esac
  report "kill $kill"
done

# Salvage kills: the damaged save's values must all survive a kill in the middle of its repair.
salvage_bad=0
for kill in $(seq 1 "$salvage_kills"); do
  cp "$work/before.json" "$work/undamaged.json"
  # One flipped bit in the table's copy of the key "money" ("money" -> "mooey"): the page whose
  # header says table leaf (0x0D). The clean start before left everything in the main file.
  problems=()
  if ! python3 - "$save" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
at = data.find(b"money")
while at >= 0:
    page = at // 4096
    if data[page * 4096 + (100 if page == 0 else 0)] == 0x0D:
        data[at + 2] ^= 1
        open(path, "r+b").write(data)
        sys.exit(0)
    at = data.find(b"money", at + 1)
sys.exit(1)
PY
  then
    problems+=("no money key in a table page to damage")
  else
    "$game" --headless --autoplay --seed "$kill" --seconds 100000 --save "$save" --data "$data" >"$work/run.log" 2>&1 &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 60)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # The repair's own leftovers are the next start's business; only the values count here.
    "$game" --headless --frames 1 --save "$save" --data "$data" --state-out "$work/after.json" >"$work/start.log" 2>&1 ||
      problems+=("the next start failed: $(head -c 300 "$work/start.log")")
    [ "$(wc -l <"$work/start.log")" -le 1 ] || problems+=("the next start said more than one line: $(head -c 300 "$work/start.log")")
    if ! verdict_line=$(verdict "$work/after.json" "$work/undamaged.json"); then problems+=("$verdict_line"); fi
    # The flipped key was kept too; it is no progress and the next round starts from here.
    cp "$work/after.json" "$work/before.json"
    rm -f "$work/play/"*.corrupt-* "$work/play/"*.rescue*
  fi
  [ ${#problems[@]} -gt 0 ] && salvage_bad=$((salvage_bad + 1))
  report "salvage kill $kill"
done

# Second copies: refused in one line with exit code 1 while the first holds the save.
refused=0
for copy in $(seq 1 "$second_copies"); do
  "$game" --headless --autoplay --seed "$((kills + copy))" --seconds 100000 --save "$save" --data "$data" \
    >"$work/run.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do [ -e "$save-wal" ] && break; sleep 0.05; done
  problems=()
  code=0
  timeout 60 "$game" --headless --autoplay --seed 99 --seconds 5 --save "$save" --data "$data" >"$work/second.log" 2>&1 ||
    code=$?
  if [ "$code" = 1 ] && [ "$(wc -l <"$work/second.log")" = 1 ] && grep -q "is in use by another copy of the game" "$work/second.log"; then
    refused=$((refused + 1))
  else
    problems+=("the second copy exited $code: $(head -c 300 "$work/second.log")")
  fi
  sleep "0.$((RANDOM % 9 + 1))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  check_killed_save
  report "second copy $copy"
done

levels=$(echo "$verdict_line" | sed -n 's/.*levels=\([0-9]*\).*/\1/p')
sites=$(echo "$verdict_line" | sed -n 's/.*sites=\([0-9]*\).*/\1/p')
echo "RESULT crash_safety kills=$kills progressed=$progressed salvage_kills=$salvage_kills salvage_bad=$salvage_bad" \
  "second_copies=$second_copies refused=$refused bad=$bad levels=${levels:-0} sites=${sites:-0}" \
  "ok=$([ "$bad" = 0 ] && [ "$refused" = "$second_copies" ] && echo 1 || echo 0)"
