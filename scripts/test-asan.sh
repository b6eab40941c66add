#!/usr/bin/env bash
# Builds the asan preset (AddressSanitizer and UBSan, every UBSan finding fatal) and runs the whole
# suite under it, headless. Not part of CI: it takes several times as long as the plain suite.
# Usage: bash scripts/test-asan.sh [extra ctest arguments, e.g. -R SaveFile]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build build-asan -j"${SINKHOLE_JOBS:-4}"

export SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-gl-driver.supp:print_suppressions=0"
# The software GL driver is loaded and unloaded with each context; unloaded, its allocations
# can no longer be told from ours. Kept loaded from the start, it stays nameable (and
# suppressible); ASan's runtime must come first in the list.
dri=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
preload=""
if [ -n "$dri" ]; then
  preload="$(gcc -print-file-name=libasan.so) $dri"
fi
# The end-to-end scripts (label e2e) put the preload on the game alone (tests/e2e/common.sh).
status=0
LD_PRELOAD="$preload" ctest --test-dir build-asan --output-on-failure -j"${SINKHOLE_JOBS:-4}" -LE e2e "$@" || status=$?
SINKHOLE_GAME_PRELOAD="$preload" ctest --test-dir build-asan --output-on-failure -j"${SINKHOLE_JOBS:-4}" -L e2e "$@" || status=$?
exit "$status"
