#!/usr/bin/env bash
# End-to-end checks of the save against a second copy of the game: while one run holds the save,
# another is refused in one line with exit code 1 (a reset included) and changes nothing; the
# first run's values are all there afterwards.
# Usage: save_safety_test.sh path/to/sinkhole path/to/data
source "$(dirname "$0")/common.sh" "$@"

save="$work/save.db"
"$game" --headless --autoplay --seed 4 --seconds 100000 --save "$save" --data "$data" >"$work/first.txt" 2>&1 &
first=$!
# The first run holds the save once its log exists (it takes the lock before).
for _ in $(seq 1 100); do [ -e "$save-wal" ] && break; sleep 0.1; done
[ -e "$save-wal" ]
check "the first run opened its save" $?

for flags in "" "--reset-save"; do
  timeout 60 "$game" --headless --frames 30 --save "$save" $flags --data "$data" >"$work/second.txt" 2>&1
  code=$?
  [ "$code" = 1 ] && [ "$(wc -l <"$work/second.txt")" = 1 ] &&
    grep -q "sinkhole: the save file $save is in use by another copy of the game; close it and start again" "$work/second.txt"
  check "a second run ${flags:-without flags} is refused with one line and exit code 1 (got $code: $(head -c 300 "$work/second.txt"))" $?
done
kill -0 "$first" 2>/dev/null
check "the first run plays on" $?
kill -TERM "$first"
wait "$first"
check "the first run ends cleanly on SIGTERM" $?
ls "$work" | grep -qv -e '^save\.db$' -e '^first\.txt$' -e '^second\.txt$' -e '^cache$'
[ $? != 0 ]
check "nothing was set aside or left beside the save: $(ls "$work" | tr '\n' ' ')" $?

"$game" --headless --frames 5 --save "$save" --data "$data" --state-out "$work/after.json" >"$work/third.txt" 2>&1
check "a run after it opens the save without a word (got: $(head -c 300 "$work/third.txt"))" $?
python3 - "$work/after.json" <<'PY'
import json, sys
stored = json.load(open(sys.argv[1]))["stored"]
sys.exit(0 if stored.get("gameopened", 0) >= 1 else 1)
PY
check "the first run's values are in the save" $?

finish "save safety"
