#!/usr/bin/env bash
# End-to-end checks of the save against a second copy of the game: while one run holds the save,
# another is refused in one line with exit code 1 (a reset included) and changes nothing; the
# first run's values are all there afterwards. Then a read-only save: played from its values,
# said once, left as it was.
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

# A read-only save (root may write any file, so as root the game runs as nobody).
mkdir -p "$work/player-cache"
as_player=()
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv >/dev/null; then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$work"
    mkdir -p "$work/player-cache"  # its font cache and its summary
    chmod 777 "$work/player-cache"
  else
    as_player=(skip)
  fi
fi
if [ "${as_player[0]:-}" != skip ]; then
  chmod 444 "$save"
  cp "$save" "$work/before.db"
  XDG_CACHE_HOME="$work/player-cache" "${as_player[@]}" "$game" --headless --frames 30 --save "$save" --data "$data" \
    --state-out "$work/player-cache/readonly.json" >"$work/readonly.txt" 2>&1
  code=$?
  [ "$code" = 0 ] && [ "$(wc -l <"$work/readonly.txt")" = 1 ] &&
    grep -q "sinkhole: the save file $save is read-only: playing with its [0-9]* values, and nothing will be saved this time" \
      "$work/readonly.txt"
  check "a read-only save plays, said in one line (got $code: $(head -c 300 "$work/readonly.txt"))" $?
  python3 - "$work/player-cache/readonly.json" "$work/after.json" <<'PY'
import json, sys
played, saved = (json.load(open(path))["stored"] for path in sys.argv[1:3])
sys.exit(0 if played.get("gameopened", 0) >= saved.get("gameopened", 0) >= 1 and played.get("money") == saved.get("money") else 1)
PY
  check "the read-only save's values are what the game played with" $?
  cmp -s "$save" "$work/before.db" && [ ! -e "$save-wal" ]
  check "the read-only save is left as it was" $?
fi

finish "save safety"
