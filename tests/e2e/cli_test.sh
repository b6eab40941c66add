#!/usr/bin/env bash
# End-to-end checks of the executable: flags, exit codes, bad data files, damaged saves, and a
# recorded walk whose end state must match the stored hash (replay_state.sha256 beside this
# script; a change that alters the game's behaviour updates it on purpose, with the command the
# check prints).
# Usage: cli_test.sh path/to/sinkhole path/to/data
source "$(dirname "$0")/common.sh" "$@"

# --help lists the flags and exits 0.
"$game" --help >"$work/help.txt" 2>&1
check "--help exits 0" $?
grep -q -- "--state-out" "$work/help.txt"
check "--help lists --state-out" $?

# A bad flag or value is one line and exit code 2.
for args in "--bogus" "--frames abc" "--frames" "--seed -1" "--size 10x10"; do
  # shellcheck disable=SC2086
  "$game" $args >"$work/out.txt" 2>&1
  code=$?
  [ "$code" = "2" ]
  check "'$args' exits 2 (got $code)" $?
  [ "$(wc -l <"$work/out.txt")" = "1" ]
  check "'$args' prints one line" $?
done

# A headless run writes the state summary with every stored key.
"$game" --headless --frames 30 --save "$work/save.db" --state-out "$work/state.json" --data "$data" >"$work/run.txt" 2>&1
check "headless run exits 0" $?
grep -q '"levelIndex": 1' "$work/state.json"
check "state summary holds the stored level number" $?

# A data file with a wrong type stops with exit 1 naming the file and the field.
cp -r "$data" "$work/data"
sed -i 's/"levelIndex": 2/"levelIndex": "two"/' "$work/data/levels.json"
"$game" --headless --frames 5 --save "$work/save2.db" --data "$work/data" >"$work/bad.txt" 2>&1
code=$?
[ "$code" = "1" ]
check "bad data exits 1 (got $code)" $?
grep -q 'levels.json: levels\[1\].levelIndex: expected' "$work/bad.txt"
check "bad data names file and field: $(cat "$work/bad.txt")" $?

# A syntax error names the file and the line.
cp "$data/levels.json" "$work/data/levels.json"
printf '{ "levels": [ \n' >"$work/data/levels.json"
"$game" --headless --frames 5 --save "$work/save2.db" --data "$work/data" >"$work/syntax.txt" 2>&1
[ $? = 1 ] && grep -q 'levels.json: syntax error at line' "$work/syntax.txt"
check "syntax error names file and line: $(cat "$work/syntax.txt")" $?

# A damaged save is moved aside intact, reported in one line, and the game starts fresh.
head -c 3000 /dev/urandom >"$work/broken.db"
cp "$work/broken.db" "$work/broken.copy"
"$game" --headless --frames 10 --save "$work/broken.db" --data "$data" >"$work/damaged.txt" 2>&1
check "damaged save still plays" $?
grep -q "damaged" "$work/damaged.txt"
check "damaged save is reported: $(cat "$work/damaged.txt")" $?
aside=$(ls "$work" | grep 'broken.db.corrupt-' | head -n 1)
[ -n "$aside" ] && cmp -s "$work/$aside" "$work/broken.copy"
check "damaged save kept byte for byte as $aside" $?

# Money survives a relaunch (writes are committed every frame and on quit).
"$game" --headless --frames 5 --save "$work/save.db" --data "$data" --state-out "$work/again.json" >/dev/null 2>&1
grep -q '"levelIndex": 1' "$work/again.json"
check "the save is read back on the next launch" $?

# A replay ends in the same state every time (timing figures aside): a first launch, the loading
# screen (its bar and fade, and some waiting), PLAY, then a drag that steers the hole along the
# main street.
{
  echo "sinkhole-input 1 540x960"
  f=1
  for i in $(seq 1 400); do echo "$f 0.016666666666666666 ---- 270 480 - -"; f=$((f + 1)); done
  echo "$f 0.016666666666666666 DH-- 270 190 - -"; f=$((f + 1))
  echo "$f 0.016666666666666666 --U- 270 190 - -"; f=$((f + 1))
  echo "$f 0.016666666666666666 DH-- 270 300 - -"; f=$((f + 1))
  for i in $(seq 1 120); do echo "$f 0.016666666666666666 -H-- 300 390 - -"; f=$((f + 1)); done
  echo "$f 0.016666666666666666 --U- 300 390 - -"
} >"$work/walk.rec"
for run in 1 2; do
  "$game" --headless --replay "$work/walk.rec" --seed 9 --save "$work/replay$run.db" --data "$data" \
    --state-out "$work/replay$run.json" >/dev/null 2>&1
  sed '/"timing": {/,/}/d' "$work/replay$run.json" >"$work/replay$run.state"
done
cmp -s "$work/replay1.state" "$work/replay2.state" && grep -q '"carried"' "$work/replay1.state"
check "two replays of one recording end in the same state" $?

# ... and in the state this build of the game is known for.
hash_file="$here/replay_state.sha256"
expected_hash=$(cat "$hash_file" 2>/dev/null)
actual_hash=$(sha256sum <"$work/replay1.state" | cut -d' ' -f1)
if [ "$actual_hash" != "$expected_hash" ]; then
  echo "The replayed walk ends in a different state (timing block left out):"
  cat "$work/replay1.state"
  echo "stored hash ${expected_hash:-(none)}, new hash $actual_hash. If the change is meant, update it with:"
  echo "  echo $actual_hash > $hash_file"
fi
[ "$actual_hash" = "$expected_hash" ]
check "the replayed walk ends in the stored state" $?

# A replay file that cannot be parsed stops with exit 2 and names the line.
printf 'sinkhole-input 1 540x960\n1 0.0166 ---- 270 480 - -\n2 oops\n' >"$work/bad.rec"
"$game" --headless --replay "$work/bad.rec" --save "$work/save3.db" --data "$data" >"$work/badrec.txt" 2>&1
code=$?
[ "$code" = "2" ] && grep -q 'bad.rec:3' "$work/badrec.txt"
check "a broken replay exits 2 naming its line (got $code: $(cat "$work/badrec.txt"))" $?

finish "cli"
