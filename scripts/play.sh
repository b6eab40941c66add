#!/usr/bin/env bash
# Installs what is missing, builds, and plays Sinkhole: in a window when there is a display,
# otherwise headless for 20 seconds of play with a screenshot every 5 seconds in ./screenshots.
# Extra arguments go to the game (see ./build/apps/sinkhole --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/apps/sinkhole "$@"
fi
echo "No display found: playing headless; screenshots go to ./screenshots"
mkdir -p screenshots
exec ./build/apps/sinkhole --headless --seconds 20 --screenshot-dir screenshots --screenshot-every 5 \
  --state-out screenshots/state.json "$@"
