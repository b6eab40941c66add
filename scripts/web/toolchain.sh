#!/usr/bin/env bash
# Sets up the web toolchain when it is missing: a Debian 13 chroot (made from the mirror this
# machine's apt uses) holding emscripten, and the game's libraries built for wasm from Debian's
# own sources into /opt/sinkhole-web inside it. Each stage leaves a stamp, so a kept machine
# pays for it once; delete the cache folder (scripts/web/common.sh names it) to start over.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"

root=$(web_root)
chroot_stamp="$root/.sinkhole-chroot-1"
libs_stamp="$root/opt/sinkhole-web/.libs-$(sha1sum "$here/build-libs.sh" | cut -c1-12)"

# Packages of the chroot: the compiler, what builds the libraries' sources, and the header-only
# libraries and fonts the game takes from Debian.
chroot_packages=(
  emscripten cmake make gcc libc6-dev pkg-config dpkg-dev tcl xz-utils patch
  nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core
)

if [ ! -f "$chroot_stamp" ]; then
  if ! command -v debootstrap >/dev/null; then
    echo "Installing: debootstrap"
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends debootstrap
  fi
  mirror=$(debian_mirror)
  echo "web toolchain: making a Debian 13 chroot in $root"
  # What an interrupted set-up left is started over (never crossing into a mounted /proc).
  if [ -e "$root" ]; then
    as_root umount "$root/proc" 2>/dev/null || true
    as_root rm -rf --one-file-system "$root"
  fi
  as_root mkdir -p "$root"
  as_root debootstrap --variant=minbase trixie "$root" "$mirror" >/dev/null
  as_root tee "$root/etc/apt/sources.list" >/dev/null <<SOURCES
deb $mirror trixie main
deb-src $mirror trixie main
SOURCES
  echo "web toolchain: installing emscripten in the chroot"
  in_web_root apt-get update -qq
  in_web_root apt-get install -y -qq --no-install-recommends "${chroot_packages[@]}" >/dev/null
  as_root touch "$chroot_stamp"
fi

if [ ! -f "$libs_stamp" ]; then
  echo "web toolchain: building the libraries for wasm from Debian sources"
  as_root mkdir -p "$root/opt/sinkhole-web"
  as_root cp "$here/build-libs.sh" "$root/opt/sinkhole-web/build-libs.sh"
  in_web_root bash /opt/sinkhole-web/build-libs.sh
  as_root touch "$libs_stamp"
fi
