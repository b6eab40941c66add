# Shared by the web build scripts: where the toolchain lives and how to run a command in it.
# Sourced, not run.

# The toolchain (a Debian 13 chroot with emscripten, and the game's libraries built for wasm)
# lives outside the checkout, so every clone on a kept machine reuses it.
web_cache_dir() {
  echo "${SINKHOLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sinkhole-web}"
}

web_root() { echo "$(web_cache_dir)/trixie"; }

# The Debian mirror this machine's apt already uses (its deb822 .sources files, then its
# one-line .list files); SINKHOLE_DEBIAN_MIRROR overrides it. Security and update suites are
# skipped: the chroot wants the main archive.
debian_mirror() {
  if [ -n "${SINKHOLE_DEBIAN_MIRROR:-}" ]; then
    echo "$SINKHOLE_DEBIAN_MIRROR"
    return
  fi
  local uris=() f line
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    while IFS= read -r line; do
      uris+=("$line")
    done < <(sed -n 's/^[[:space:]]*URIs:[[:space:]]*//p' "$f" | tr ' ' '\n')
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    while IFS= read -r line; do
      uris+=("$line")
    done < <(sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' "$f")
  done
  local u
  for u in "${uris[@]}"; do
    case "$u" in
      *security*|"") continue ;;
      */debian|*/debian/) echo "${u%/}"; return ;;
    esac
  done
  echo "sinkhole: no Debian mirror found in /etc/apt (set SINKHOLE_DEBIAN_MIRROR)" >&2
  return 1
}

# Commands that need root go through sudo when we are not root.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Runs a command inside the chroot with /proc mounted (clang finds itself through it); the mount
# is taken down again when the command ends, whatever its outcome. /dev is not bound in: the
# chroot has its own device nodes from debootstrap, so removing the cache can never reach the
# machine's /dev. Two builds at once (two clones) take turns, so one never unmounts /proc under
# the other.
in_web_root() {
  local root
  root=$(web_root)
  as_root flock "$(web_cache_dir)/.lock" bash -c '
    root=$1; shift
    cleanup() {
      umount "$root/proc" 2>/dev/null || true
    }
    trap cleanup EXIT
    mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
      LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
  ' in_web_root "$root" "$@"
}
