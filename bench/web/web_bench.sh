#!/usr/bin/env bash
# The web game's benchmark (bench/web/web_bench.mjs): builds the native and the web game, then
# measures download sizes, the logic frame against native, the first drawn frame and purchases
# kept across closed pages. Ends with one line "RESULT web_bench ...".
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/build.sh >/dev/null
bash scripts/web/build.sh >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node bench/web/web_bench.mjs "$@"
