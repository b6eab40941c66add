#!/usr/bin/env bash
# Plays Sinkhole in a browser: sets up the web toolchain when it is missing (a Debian 13 chroot
# with emscripten, and the libraries built from Debian's sources, cached in
# ~/.cache/sinkhole-web for the next time), builds the web game into build-web/ and serves it.
#
#   bash scripts/web.sh                   serve on http://localhost:8080/
#   bash scripts/web.sh --bind 0.0.0.0    also reachable from a phone on the same network
#   bash scripts/web.sh --port 9000       another port
#   bash scripts/web.sh --build-only      build, do not serve
set -euo pipefail
cd "$(dirname "$0")/.."
serve=(--bind 127.0.0.1 --port 8080)
build_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --bind|--port) serve+=("$1" "${2:?$1 needs a value}"); shift 2 ;;
    --build-only) build_only=1; shift ;;
    *) echo "sinkhole: unknown option $1 (see the top of scripts/web.sh)" >&2; exit 2 ;;
  esac
done
bash scripts/web/build.sh
[ "$build_only" = 1 ] && exit 0
command -v python3 >/dev/null || { echo "sinkhole: serving needs python3 (apt-get install python3)" >&2; exit 1; }
exec python3 scripts/web/serve.py "${serve[@]}"
