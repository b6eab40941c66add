# Shared by the end-to-end scripts (sourced): the two arguments, a scratch folder removed at exit,
# and the pass/fail tally.
#   source "$(dirname "$0")/common.sh" "$@"   sets game, data, here, work
#   check NAME STATUS                          counts STATUS 0 as a pass, prints NAME otherwise
#   finish LABEL                               prints the tally; the script's status is its result
set -u
game="$1"
data="$2"
here=$(cd "$(dirname "${BASH_SOURCE[1]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

# Under the sanitizer run the preload goes to the game alone: bash, python and the other tools
# the scripts start would otherwise carry it too, and their own leak reports would change the
# exit codes the scripts read.
if [ -n "${SINKHOLE_GAME_PRELOAD:-}" ]; then
  printf '#!/bin/sh\nLD_PRELOAD="%s" exec "%s" "$@"\n' "$SINKHOLE_GAME_PRELOAD" "$game" >"$work/game"
  chmod +x "$work/game"
  game="$work/game"
fi

check() {
  if [ "$2" = "0" ]; then passes=$((passes + 1)); else failures=$((failures + 1)); echo "FAILED: $1"; fi
}

finish() {
  echo "$1: $passes passed, $failures failed"
  [ "$failures" = "0" ]
}
