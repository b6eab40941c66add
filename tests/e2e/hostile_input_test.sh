#!/usr/bin/env bash
# End-to-end checks that bad input never hangs the game nor costs the player progress: odd
# flags, replays that would hang the screenshot timer or the start (a pipe, a device, a huge
# file), pointer positions far off the screen, control bytes in what a refusal quotes, a save
# damaged by one flipped bit, a stored key that is not text, and data files nested too deep or
# asking for too much.
# Usage: hostile_input_test.sh path/to/sinkhole path/to/data
source "$(dirname "$0")/common.sh" "$@"

# expect_refusal NAME CODE PATTERN ARGS...: exits with CODE within a minute, one line matching PATTERN.
expect_refusal() {
  local name="$1" want="$2" pattern="$3"
  shift 3
  timeout 60 "$game" "$@" >"$work/out.txt" 2>&1
  local code=$?
  [ "$code" = "$want" ] && [ "$(wc -l <"$work/out.txt")" = "1" ] && grep -q -- "$pattern" "$work/out.txt"
  check "$name exits $want with one line matching '$pattern' (got $code: $(head -c 300 "$work/out.txt"))" $?
}

for every in 1e-12 1e-300 0.001; do
  expect_refusal "--screenshot-every $every" 2 "at least one frame" --headless --screenshot-every "$every"
done

header="sinkhole-input 1 540x960"
printf '%s\n1 0.0166 ---- 270 480 - -\n2 1e308 ---- 270 480 - -\n' "$header" >"$work/long.rec"
expect_refusal "a replay frame of 1e308 s with screenshots" 2 "long.rec:3: frame time '1e308'" \
  --headless --replay "$work/long.rec" --screenshot-dir "$work/shots" --save "$work/a.db" --data "$data"
printf 'sinkhole-input 1 16000x16000\n1 0.0166 ---- 0 0 - -\n' >"$work/huge.rec"
expect_refusal "a replay screen of 16000x16000" 2 "larger than 8192 pixels a side" \
  --headless --replay "$work/huge.rec" --screenshot-dir "$work/shots" --save "$work/a.db" --data "$data"
mkdir "$work/folder.rec"
expect_refusal "a folder as --replay" 2 "folder.rec: is a folder, not a replay file" \
  --headless --replay "$work/folder.rec" --save "$work/a.db" --data "$data"

# Replays that are not regular files, or too large to be one, are refused before anything is read.
mkfifo "$work/pipe.rec"
expect_refusal "a pipe as --replay" 2 "pipe.rec: is not a regular file" \
  --headless --replay "$work/pipe.rec" --save "$work/a.db" --data "$data"
expect_refusal "/dev/zero as --replay" 2 "/dev/zero: is not a regular file" \
  --headless --replay /dev/zero --save "$work/a.db" --data "$data"
{ echo "$header"; } >"$work/big.rec"
truncate -s 200M "$work/big.rec"
expect_refusal "a replay of 200 MiB" 2 "big.rec: is larger than 128 MiB" \
  --headless --replay "$work/big.rec" --save "$work/a.db" --data "$data"

# A CR inside a field would send the terminal's cursor back over the report: it is escaped.
printf '%s\n1 0.0166 ---- 27\r0 480 - -\n' "$header" >"$work/cr.rec"
expect_refusal "a CR inside a replay field" 2 "cr.rec:2: pointer x '27\\\\x0D0' is not a number" \
  --headless --replay "$work/cr.rec" --save "$work/a.db" --data "$data"
! grep -q $'\r' "$work/out.txt"
check "the report holds no raw CR" $?
expect_refusal "an escape byte in a flag" 2 "unknown flag '--x\\\\x1B\[2J'" --x$'\e'[2J

# A drag from one end of the float range to the other: the pointer stays on the screen.
{
  echo "$header"
  for f in $(seq 1 30); do echo "$f 0.016666666666666666 ---- 270 480 - -"; done
  echo "31 0.016666666666666666 DH-- 3e38 -3e38 - -"
  echo "32 0.016666666666666666 -H-- -3e38 3e38 - -"
  echo "33 0.016666666666666666 --U- -3e38 3e38 - -"
} >"$work/far.rec"
"$game" --headless --replay "$work/far.rec" --save "$work/far.db" --data "$data" >"$work/far.txt" 2>&1
check "a drag across the whole float range plays on (got: $(head -c 300 "$work/far.txt"))" $?

# One flipped bit in the stored key "money" in the table page: the game says so in one line and
# plays on with the money it had.
{
  echo "$header"  # the main scene is up after the boot frames; Space is the +1000 developer key
  for f in $(seq 1 30); do echo "$f 0.016666666666666666 ---- 270 480 - -"; done
  echo "31 0.016666666666666666 ---- 270 480 Space Space"
  echo "32 0.016666666666666666 ---- 270 480 - -"
} >"$work/earn.rec"
"$game" --headless --replay "$work/earn.rec" --save "$work/save.db" --data "$data" >/dev/null 2>&1
check "a run that earns money exits 0" $?
offset=$(grep -obUa money "$work/save.db" | cut -d: -f1 | awk '$1 >= 4096 && $1 < 8192' | head -n 1)
[ -n "$offset" ]
check "the money key is in the table page of the save" $?
printf 'o' | dd of="$work/save.db" bs=1 seek=$((offset + 2)) conv=notrunc status=none  # "money" -> "mooey"
"$game" --headless --frames 5 --save "$work/save.db" --data "$data" --state-out "$work/state.json" \
  >"$work/damaged.txt" 2>&1
check "the damaged save still plays" $?
[ "$(wc -l <"$work/damaged.txt")" = "1" ] && grep -q "is damaged (.*moved it to .* values that could still be read" "$work/damaged.txt"
check "the damage is said in one line: $(cat "$work/damaged.txt")" $?
grep -q '"money": 1000' "$work/state.json"
check "the money survived the flipped bit" $?

# A stored key that is not valid text (written by another tool, or by an older build's salvage)
# is shown escaped; the summary is still written.
if command -v sqlite3 >/dev/null; then
  sqlite3 "$work/save.db" "INSERT INTO sinkhole_kv VALUES (CAST(x'6D6FEE6579' AS TEXT), 5)"
  "$game" --headless --frames 5 --save "$work/save.db" --data "$data" --state-out "$work/key.json" >"$work/key.txt" 2>&1
  check "a key that is not text does not stop the summary (got: $(head -c 300 "$work/key.txt"))" $?
  grep -q '"mo\\\\xEEey": 5' "$work/key.json"
  check "the key is shown escaped" $?
fi

expect_refusal "a save that cannot be opened" 0 "; playing without saving this time" \
  --headless --frames 3 --save "$work/save.db/inside.db" --data "$data"

# Data files: too deep, or asking for more than the game can mean.
cp -r "$data" "$work/data"
{ printf '{"patterns": '; printf '[%.0s' $(seq 1 20000); printf ']%.0s' $(seq 1 20000); printf '}'; } \
  >"$work/data/drop_patterns.json"
expect_refusal "a data file nested 20000 deep" 1 "drop_patterns.json: arrays and objects are nested deeper than" \
  --headless --frames 3 --save "$work/b.db" --data "$work/data"
cp "$data/drop_patterns.json" "$work/data/"
sed -i 's/"count": 18/"count": 20000/' "$work/data/character_platform.json"
expect_refusal "a scatter of 20000 items" 1 "character_platform.json: scatter.count: expected a whole number from 0 to" \
  --headless --frames 3 --save "$work/b.db" --data "$work/data"

finish "hostile input"
