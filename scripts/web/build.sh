#!/usr/bin/env bash
# Builds the web game (sets the toolchain up first when it is missing) into build-web/ of this
# checkout: index.html, page.js, sinkhole.js, sinkhole.wasm, sinkhole.data. The build itself runs
# in the toolchain's chroot, on a copy of the sources that keeps their times, so a second build
# compiles only what changed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
source "$here/common.sh"

bash "$here/toolchain.sh"
root=$(web_root)
# One copy and one build folder per checkout, so two clones never share objects.
id=$(printf '%s' "$top" | sha1sum | cut -c1-12)
inside="/opt/sinkhole-web/checkouts/$id"
as_root rm -rf "$root$inside/src"
as_root mkdir -p "$root$inside/src"
tar -C "$top" --exclude=./build --exclude='./build-*' --exclude=./.git --exclude=./node_modules \
  --exclude=./screenshots -cf - . | as_root tar -C "$root$inside/src" -xf -

jobs=$(nproc 2>/dev/null || echo 2)
echo "web: building the game for the browser"
in_web_root bash -c "
  set -e
  cd '$inside/src'
  emcmake cmake --preset web -B '$inside/build' >'$inside/configure.log' 2>&1 ||
    { tail -n 40 '$inside/configure.log'; exit 1; }
  cmake --build '$inside/build' -j$jobs >'$inside/build.log' 2>&1 || { grep -iE 'error|exception' -A3 '$inside/build.log' | head -n 60; tail -n 15 '$inside/build.log'; exit 1; }
"
rm -rf "$top/build-web"
mkdir -p "$top/build-web"
cp "$root$inside/build/web/"* "$top/build-web/"
echo "web: the page is in build-web/"
