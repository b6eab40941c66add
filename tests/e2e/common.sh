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

check() {
  if [ "$2" = "0" ]; then passes=$((passes + 1)); else failures=$((failures + 1)); echo "FAILED: $1"; fi
}

finish() {
  echo "$1: $passes passed, $failures failed"
  [ "$failures" = "0" ]
}
