#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, headless: CTest over GoogleTest and the
# executable's end-to-end checks, then the web game's checks in headless Chromium
# (scripts/test-web.sh; SINKHOLE_SKIP_WEB=1 leaves them out).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export SDL_VIDEODRIVER=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${SINKHOLE_SKIP_WEB:-0}" != 1 ]; then
  bash scripts/test-web.sh
fi
