#!/usr/bin/env bash
# End-to-end checks of the game's start: every font is ready before the first frame (baked into
# a fresh cache folder by a run of zero frames, read back by the next run), and the state
# summary reports the worst frame after the first second.
# Usage: fonts_test.sh path/to/sinkhole path/to/data
source "$(dirname "$0")/common.sh" "$@"

export XDG_CACHE_HOME="$work/cache"
# A replay without frames ends the run before its first frame.
echo "sinkhole-input 1 540x960" >"$work/no-frames.rec"
"$game" --headless --replay "$work/no-frames.rec" --save "$work/save.db" --data "$data" --state-out "$work/zero.json" \
  >"$work/zero.txt" 2>&1
check "a run of zero frames exits 0: $(cat "$work/zero.txt")" $?
for weight in DejaVuSans DejaVuSans-Bold; do
  ls "$XDG_CACHE_HOME"/sinkhole/"$weight"-72px-*.fontatlas >/dev/null 2>&1
  check "$weight is baked before the first frame" $?
done
grep -q '"worstAfterFirstSecondMs"' "$work/zero.json"
check "the timing block holds worstAfterFirstSecondMs" $?

before=$(ls -l --time-style=+%s.%N "$XDG_CACHE_HOME"/sinkhole/)
"$game" --headless --frames 90 --save "$work/save.db" --data "$data" --state-out "$work/again.json" >/dev/null 2>&1
check "a second run exits 0" $?
[ "$before" = "$(ls -l --time-style=+%s.%N "$XDG_CACHE_HOME"/sinkhole/)" ]
check "a second run reads the cache and writes nothing" $?

# A cache folder that cannot be created is no error, and the run says nothing about it.
: >"$work/not-a-folder"
XDG_CACHE_HOME="$work/not-a-folder" "$game" --headless --frames 5 --save "$work/save.db" --data "$data" \
  >"$work/blocked.txt" 2>&1
check "a run with an unwritable cache folder exits 0" $?
! grep -qi "font\|cache" "$work/blocked.txt"
check "an unwritable cache folder is not reported: $(cat "$work/blocked.txt")" $?

finish "fonts"
