#!/usr/bin/env bash
# Whole-process figures of the game's start and of a busy stretch of play:
#   start_cold_s, start_warm_s   wall time of a rendered start (headless, one frame drawn
#                                offscreen): with an empty font cache, and with the cache the
#                                cold start left (the GL driver's shader cache warm in both);
#   worst_ms_headless,           worstAfterFirstSecondMs of a busy run replayed headless, and
#   worst_ms_screenshots         headless drawing every frame with screenshots;
#   rss_mib_screenshots          the peak resident memory of that screenshot run;
#   carried, capacity            the stack at the end of the busy run (it must be full).
# The busy run, on the save of a returning player (so play starts on the character platform once
# the loading screen is done): PLAY at the bottom of the start screen, then the character walks in
# circles while the developer key K is pressed twenty times, until the stack is full and "FULL!"
# shows.
# Each figure is the median of RUNS runs (default 3). ok=1 when the warm start takes at most
# 0.4 s, both worst frames stay under 16.7 ms, the screenshot run stays under 200 MiB and the
# stack is full.
#
#   bash bench/busy_run/busy_run.sh                   # GAME defaults to build/apps/sinkhole
#   RUNS=5 GAME=/tmp/mybuild/apps/sinkhole bash bench/busy_run/busy_run.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
RUNS=${RUNS:-3}
game=${GAME:-$root/build/apps/sinkhole}
data=$root/data
if [[ ! -x $game ]]; then
  echo "busy_run: $game is not built (bash scripts/build.sh)" >&2
  exit 1
fi
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The fonts go to a cache of the benchmark's own, so cold and warm mean what they say; the GL
# driver's shader cache stays apart and warm, so the two differ only in the fonts.
export XDG_CACHE_HOME=$work/cache
export MESA_SHADER_CACHE_DIR=$work/shader-cache

# A returning player's save: the developer key B sends play down once, which stores that the game
# was opened before.
awk 'BEGIN {
  dt = "0.016666666666666666"; f = 1
  print "sinkhole-input 1 540x960"
  for (i = 0; i < 20; i++) printf "%d %s ---- 270 480 - -\n", f++, dt
  printf "%d %s ---- 270 480 B B\n", f++, dt
  for (i = 0; i < 5; i++) printf "%d %s ---- 270 480 - -\n", f++, dt
}' >"$work/returning.rec"

# The replay, at the 540x960 screen the game opens headless.
awk 'BEGIN {
  dt = "0.016666666666666666"; f = 1
  print "sinkhole-input 1 540x960"
  for (i = 0; i < 400; i++) printf "%d %s ---- 270 480 - -\n", f++, dt  # the loading screen, then the start screen
  printf "%d %s DH-- 270 190 - -\n", f++, dt                           # PLAY
  printf "%d %s --U- 270 190 - -\n", f++, dt
  for (i = 0; i < 10; i++) printf "%d %s ---- 270 480 - -\n", f++, dt
  # Press and steer round a circle: one lap every four seconds, K every half second.
  cx = 270; cy = 500
  printf "%d %s DH-- %d %d - -\n", f++, dt, cx, cy
  presses = 0
  for (i = 0; i < 720; i++) {
    a = i * 2 * 3.14159265 / 240
    x = cx + 120 * cos(a); y = cy + 120 * sin(a)
    key = "-"
    if (i % 30 == 10 && presses < 20) { key = "K"; presses++ }
    printf "%d %s -H-- %.1f %.1f %s -\n", f++, dt, x, y, key
  }
  printf "%d %s --U- %.1f %.1f - -\n", f++, dt, x, y
}' >"$work/busy.rec"

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# field FILE NAME: the first number called NAME in a state summary.
field() { grep -o "\"$2\": [-0-9.e]*" "$1" | head -n 1 | awk '{ print $2 }'; }

start() {  # start: wall seconds of one rendered start
  local t0 t1
  t0=$(now)
  "$game" --headless --frames 1 --screenshot-dir "$work/start-shots" --save "$work/start.db" --reset-save \
    --data "$data" >/dev/null 2>&1
  t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}

busy() {  # busy NAME [FLAGS...]: replays the busy run, leaves its state summary in $work/NAME.json
  local name=$1; shift
  "$game" --headless --replay "$work/returning.rec" --save "$work/$name.db" --reset-save --data "$data" \
    >/dev/null 2>&1
  "$game" --headless --replay "$work/busy.rec" --seed 3 --save "$work/$name.db" --data "$data" \
    --state-out "$work/$name.json" "$@" >/dev/null 2>&1
}

: >"$work/cold"; : >"$work/warm"; : >"$work/headless"; : >"$work/screenshots"; : >"$work/rss"
start >/dev/null  # fills the shader cache
for ((i = 1; i <= RUNS; i++)); do
  rm -rf "$XDG_CACHE_HOME"
  start >>"$work/cold"
  start >>"$work/warm"
  busy headless
  field "$work/headless.json" worstAfterFirstSecondMs >>"$work/headless"
  busy screenshots --screenshot-dir "$work/shots"
  field "$work/screenshots.json" worstAfterFirstSecondMs >>"$work/screenshots"
  awk -v k="$(field "$work/screenshots.json" peakRssKiB)" 'BEGIN { printf "%.1f\n", k / 1024 }' >>"$work/rss"
done

cold=$(median <"$work/cold")
warm=$(median <"$work/warm")
headless=$(median <"$work/headless")
screenshots=$(median <"$work/screenshots")
rss=$(median <"$work/rss")
carried=$(field "$work/headless.json" carried)
capacity=$(awk -F'[][,]' '/"stackCapacity"/ { getline; print $2 + 0; exit }' "$data/upgrades.json")
ok=$(awk -v w="$warm" -v h="$headless" -v s="$screenshots" -v m="$rss" -v c="$carried" -v k="$capacity" \
  'BEGIN { print (w <= 0.4 && h < 16.7 && s < 16.7 && m < 200 && c == k) ? 1 : 0 }')
echo "RESULT busy_run start_cold_s=$cold start_warm_s=$warm worst_ms_headless=$headless" \
  "worst_ms_screenshots=$screenshots rss_mib_screenshots=$rss carried=$carried capacity=$capacity runs=$RUNS" \
  "ok=$ok"
