#!/usr/bin/env bash
# Builds the web game (setting up its toolchain when missing, scripts/web/toolchain.sh) and runs
# the browser checks in headless Chromium (tests/web): touch, the hole, saves across reloads and
# closed pages, the autoplay bot in the page. Installs chromium and the browser driver when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web/common.sh

missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing+=(chromium)
command -v python3 >/dev/null || missing+=(python3)
# Any Node.js with npm will do (Debian's, or one the machine already has).
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

bash scripts/web/build.sh
# The browser driver only (it downloads no browser: the tests use Debian's chromium).
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
(cd tests/web && node --test web_test.mjs)
