#!/usr/bin/env bash
# The full game cycle played by the autoplay bot on the real executable: a fresh save, three
# minutes of game time headless (the first site, an upgrade, a second hole run and back down),
# what the state summary shows of it, that the bot plays the same game again with the same seed
# and that its recording replays to the same end, and a second launch on the same save resuming
# on the character platform with the same state and the same loose items.
# Usage: autoplay_cycle_test.sh path/to/sinkhole path/to/data
source "$(dirname "$0")/common.sh" "$@"

json() {  # json FILE PYTHON-EXPRESSION-ON-s: prints the value
  python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print($2)" "$1"
}
without_timing() { sed '/"timing": {/,/}/d' "$1"; }

"$game" --headless --autoplay --seed 1 --seconds 180 --save "$work/save.db" --reset-save --data "$data" \
  --record "$work/bot.rec" --state-out "$work/played.json" >"$work/played.txt" 2>&1
check "an autoplay run ends cleanly and writes the summary ($(tail -1 "$work/played.txt"))" $?

progress() { json "$work/played.json" "s['progress']['$1']"; }
[ "$(progress sitesBought)" -ge 1 ]
check "a site was bought (sitesBought $(progress sitesBought))" $?
[ "$(progress upgradesBought)" -ge 1 ] &&
  [ "$(json "$work/played.json" "sum(s['globals'][k] for k in ('holeLevel','holeSpeedLevel','holeTimeLevel','magnetRadiusLevel','characterSpeedLevel','stackCapacityLevel'))")" -ge 1 ]
check "an upgrade level was raised (upgradesBought $(progress upgradesBought))" $?
[ "$(progress moneyEarned)" -gt 0 ]
check "money was earned ($(progress moneyEarned))" $?
[ "$(json "$work/played.json" "s['stored'].get('gameopened')")" = "1" ]
check "gameopened is stored as 1" $?
# The second run is over: play is back on the character platform, or already in a third run.
runs=$(progress holeRuns)
[ "$runs" -ge 3 ] || { [ "$runs" -ge 2 ] && [ "$(progress platform)" = "character" ]; }
check "a second hole run was completed (holeRuns $runs, platform $(progress platform))" $?

# The same seed plays the same game, and the recording of it replays to the same end state.
"$game" --headless --autoplay --seed 1 --seconds 180 --save "$work/again.db" --reset-save --data "$data" \
  --state-out "$work/again.json" >/dev/null 2>&1
cmp -s <(without_timing "$work/played.json") <(without_timing "$work/again.json")
check "two autoplay runs with one seed end in the same state" $?
"$game" --headless --replay "$work/bot.rec" --seed 1 --save "$work/replayed.db" --reset-save --data "$data" \
  --state-out "$work/replayed.json" >/dev/null 2>&1
cmp -s <(without_timing "$work/played.json") <(without_timing "$work/replayed.json")
check "the bot's recording replays to the same end state" $?

# A second launch on the same save, without the bot: past the loading screen it resumes on the
# character platform with every stored value as it was (money may only have grown: the
# buildings pay while it waits, and the level's play time counts on).
"$game" --headless --seconds 8 --save "$work/save.db" --data "$data" --state-out "$work/resumed.json" \
  >/dev/null 2>&1
check "the second launch runs" $?
[ "$(json "$work/resumed.json" "s['progress']['platform']")" = "character" ]
check "the second launch resumes on the character platform" $?
python3 - "$work/played.json" "$work/resumed.json" <<'PY'
import json, sys
before, after = (json.load(open(f))["stored"] for f in sys.argv[1:3])
differ = {k: (before.get(k), after.get(k)) for k in set(before) | set(after)
          if k != "money" and not k.endswith("citySeconds") and before.get(k) != after.get(k)}
if differ or after["money"] < before["money"]:
    print("resumed with a different state:", differ, before["money"], after["money"])
    sys.exit(1)
PY
check "the second launch holds the same stored state" $?
# What lay loose on the character platform at the quit lies there again (none scattered anew).
loose=$(progress looseItems)
[ "$loose" -gt 0 ] && [ "$(json "$work/resumed.json" "s['progress']['looseItems']")" = "$loose" ]
check "the second launch puts the $loose loose items back ($(json "$work/resumed.json" "s['progress']['looseItems']"))" $?
for key in sitesBought areasOpen; do
  [ "$(json "$work/resumed.json" "s['progress']['$key']")" = "$(progress $key)" ]
  check "the second launch shows the same $key" $?
done

finish "autoplay cycle"
