#!/usr/bin/env bash
# End-to-end checks of the settings and of battery play: --fps holds the frame rate, the pause
# panel stops time and redrawing and stores the sound setting, a focus loss and Escape pause the
# game, and a window without any audio device plays on silently.
# Usage: settings_test.sh path/to/sinkhole path/to/data
source "$(dirname "$0")/common.sh" "$@"

# A field of the state summary's JSON, as plain text ("timing.framesDrawn").
field() { sed -n "s/^ *\"$2\": \([^,]*\),\{0,1\}$/\1/p" "$1" | head -n 1; }

# --fps takes a whole number from 10 to 240; anything else is one line and exit 2.
for args in "--fps" "--fps 5" "--fps 241" "--fps 29.97" "--fps thirty"; do
  # shellcheck disable=SC2086
  "$game" $args >"$work/out.txt" 2>&1
  code=$?
  [ "$code" = "2" ] && [ "$(wc -l <"$work/out.txt")" = "1" ]
  check "'$args' exits 2 with one line (got $code: $(cat "$work/out.txt"))" $?
done
"$game" --help | grep -q -- "--fps N"
check "--help lists --fps" $?

# Headless, --fps 30 steps frames of 1/30 s: two seconds are sixty frames, though the game asks
# for 60 on its first frame.
"$game" --headless --fps 30 --seconds 2 --save "$work/fps.db" --data "$data" --state-out "$work/fps.json" >/dev/null 2>&1
check "a run at 30 frames a second exits 0" $?
[ "$(field "$work/fps.json" frame)" = "60" ]
check "two seconds at --fps 30 are 60 frames (got $(field "$work/fps.json" frame))" $?

# A first launch: the loading screen, PLAY, then the pause button (top right); 150 frames paused,
# with a press of the sound toggle in the middle; RESUME; a second of play.
{
  echo "sinkhole-input 1 540x960"
  f=1
  line() { echo "$f 0.016666666666666666 $1"; f=$((f + 1)); }
  for i in $(seq 1 400); do line "---- 270 480 - -"; done
  line "DH-- 270 190 - -"; line "--U- 270 190 - -"
  for i in $(seq 1 30); do line "---- 270 480 - -"; done
  line "DH-- 485 905 - -"; line "--U- 485 905 - -"
  for i in $(seq 1 75); do line "---- 485 905 - -"; done
  line "DH-- 270 597 - -"; line "--U- 270 597 - -"
  for i in $(seq 1 75); do line "---- 270 597 - -"; done
  line "DH-- 270 355 - -"; line "--U- 270 355 - -"
  for i in $(seq 1 60); do line "---- 270 480 - -"; done
} >"$work/pause.rec"
"$game" --headless --replay "$work/pause.rec" --save "$work/pause.db" --data "$data" --state-out "$work/pause.json" \
  >"$work/pause.txt" 2>&1
check "the paused replay exits 0: $(cat "$work/pause.txt")" $?
frames=$(field "$work/pause.json" frames)
drawn=$(field "$work/pause.json" framesDrawn)
[ -n "$drawn" ] && [ "$frames" = "648" ] && [ $((frames - drawn)) -ge 145 ]
check "a paused screen is not redrawn: $drawn of $frames frames drawn" $?
scaled=$(field "$work/pause.json" time)
awk -v t="$scaled" 'BEGIN { exit !(t > 7.7 && t < 8.4) }'
check "time stood still while paused: $scaled s of play in 648 frames (10.8 s)" $?
[ "$(field "$work/pause.json" timeScale)" = "1.0" ]
check "RESUME gives time back" $?
[ "$(field "$work/pause.json" soundOff)" = "1" ]
check "the sound toggle is stored as soundOff 1" $?

# Where a phone pauses: a focus loss a second into the hole run (recorded as it would come from
# the window) opens the pause panel and time stands still for the two seconds that follow; the
# back button (Escape) does the same.
for how in focus escape; do
  {
    echo "sinkhole-input 1 540x960"
    f=1
    line() { echo "$f 0.016666666666666666 $1"; f=$((f + 1)); }
    for i in $(seq 1 400); do line "---- 270 480 - -"; done
    line "DH-- 270 190 - -"; line "--U- 270 190 - -"
    for i in $(seq 1 60); do line "---- 270 480 - -"; done
    if [ "$how" = focus ]; then line "----F 270 480 - -"; else line "---- 270 480 Escape Escape"; fi
    for i in $(seq 1 120); do line "---- 270 480 - -"; done
  } >"$work/$how.rec"
  "$game" --headless --replay "$work/$how.rec" --save "$work/$how.db" --data "$data" --state-out "$work/$how.json" \
    >"$work/$how.txt" 2>&1
  check "the $how replay exits 0: $(cat "$work/$how.txt")" $?
  scaled=$(field "$work/$how.json" time)
  [ "$(field "$work/$how.json" timeScale)" = "0.0" ] && awk -v t="$scaled" 'BEGIN { exit !(t > 7.6 && t < 7.8) }'
  check "$how pauses the game: time scale $(field "$work/$how.json" timeScale), $scaled s of play in 583 frames" $?
done

# A window with no audio device at all is no error: the game says so once and plays silently.
if command -v xvfb-run >/dev/null 2>&1; then
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=nothing-here xvfb-run -a "$game" --frames 30 --save "$work/audio.db" \
    --data "$data" --state-out "$work/audio.json" >"$work/audio.txt" 2>&1
  code=$?
  [ "$code" = "0" ] && [ "$(field "$work/audio.json" frame)" = "30" ]
  check "a windowed run without an audio device plays (exit $code): $(cat "$work/audio.txt")" $?
  [ "$(grep -c . "$work/audio.txt")" -le 1 ] && ! grep -q "running headless" "$work/audio.txt"
  check "it ran in a window and said at most one line: $(cat "$work/audio.txt")" $?
else
  echo "skipped: no xvfb-run for the windowed audio check"
fi

finish "settings"
