#!/usr/bin/env bash
# Installs what is missing, builds, and plays Sinkhole: in a window when there is a display (you
# play; add --autoplay to watch the bot play instead), otherwise headless, where the autoplay bot
# plays two minutes of the game with a screenshot every 5 seconds in ./screenshots. The bot's game
# has its own save there (screenshots/demo.db), so a later window run starts the player's own.
# Extra arguments go to the game (see ./build/apps/sinkhole --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/apps/sinkhole "$@"
fi
echo "No display found: the bot plays headless; screenshots go to ./screenshots"
mkdir -p screenshots
exec ./build/apps/sinkhole --headless --autoplay --seconds 120 --screenshot-dir screenshots --screenshot-every 5 \
  --save screenshots/demo.db --state-out screenshots/state.json "$@"
