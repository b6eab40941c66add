#!/usr/bin/env bash
# Runs inside the web toolchain's chroot (scripts/web/toolchain.sh copies it there): builds the
# game's libraries for wasm from Debian's own sources into /opt/sinkhole-web/prefix. Debian's
# emscripten keeps its cache frozen, so its ready-made ports cannot be used; everything here
# comes from `apt-get source`.
set -euo pipefail
top=/opt/sinkhole-web
prefix=$top/prefix
src=$top/src
work=$top/work
jobs=$(nproc 2>/dev/null || echo 2)
rm -rf "$prefix" "$work"
mkdir -p "$prefix/include" "$prefix/lib" "$src" "$work"

# C++ libraries are compiled with the same exception model as the game.
export CFLAGS="-O2"
export CXXFLAGS="-O2 -fwasm-exceptions"

cd "$src"
for package in bullet sqlite3 libsdl2 libsdl2-mixer recastnavigation zlib; do
  if ! ls -d "$src/$package"-[0-9]* >/dev/null 2>&1 && ! ls -d "$src/${package#lib}"-[0-9]* >/dev/null 2>&1; then
    apt-get source -qq "$package" >/dev/null
  fi
done
dir_of() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

cmake_lib() {  # name source-dir [cmake args...]
  local name=$1 dir=$2; shift 2
  echo "  $name ($(date +%T))"
  emcmake cmake -S "$dir" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { tail -n 30 "$work/$name.log"; exit 1; }
}

# zlib: the font cache's checksums. Its CMake file wants Windows resources Debian's source
# leaves out, and the library is a handful of C files, so they are compiled directly (not the
# gz* file functions, which the game does not use).
echo "  zlib"
zlib_dir=$(dir_of zlib)
mkdir -p "$work/zlib"
for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -c "$zlib_dir/$c.c" -o "$work/zlib/$c.o"
done
emar rcs "$prefix/lib/libz.a" "$work"/zlib/*.o
cp "$zlib_dir/zlib.h" "$zlib_dir/zconf.h" "$prefix/include/"

# SQLite: Debian's source is the canonical tree; the amalgamation is made natively (tclsh).
echo "  sqlite3"
sqlite_dir=$(dir_of sqlite3)
mkdir -p "$work/sqlite-native"
(cd "$work/sqlite-native" && "$sqlite_dir/configure" >/dev/null 2>&1 && make -j"$jobs" sqlite3.c >/dev/null 2>&1) ||
  { echo "sqlite3: the amalgamation could not be made"; exit 1; }
emcc -O2 -c "$work/sqlite-native/sqlite3.c" -o "$work/sqlite3.o" \
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -DSQLITE_DQS=0
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$work/sqlite-native/sqlite3.h" "$work/sqlite-native/sqlite3ext.h" "$prefix/include/"

# Bullet: only the three parts the game links.
cmake_lib bullet "$(dir_of bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DUSE_GLUT=OFF -DINSTALL_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF
cmake --build "$work/bullet" -j"$jobs" --target LinearMath BulletCollision BulletDynamics >>"$work/bullet.log" 2>&1 ||
  { tail -n 30 "$work/bullet.log"; exit 1; }
find "$work/bullet" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
(cd "$(dir_of bullet)/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)

# Recast/Detour.
cmake_lib recast "$(dir_of recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF
cmake --build "$work/recast" -j"$jobs" >>"$work/recast.log" 2>&1 || { tail -n 30 "$work/recast.log"; exit 1; }
cmake --install "$work/recast" >>"$work/recast.log" 2>&1

# SDL2 without threads (the web build runs on the page's one thread).
cmake_lib sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF
cmake --build "$work/sdl2" -j"$jobs" >>"$work/sdl2.log" 2>&1 || { tail -n 30 "$work/sdl2.log"; exit 1; }
cmake --install "$work/sdl2" >>"$work/sdl2.log" 2>&1

# SDL2_mixer for raw, synthesised samples only: no decoders.
cmake_lib sdl2_mixer "$(dir_of libsdl2-mixer)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=OFF \
  -DSDL2MIXER_INSTALL=ON -DSDL2MIXER_DEPS_SHARED=OFF
cmake --build "$work/sdl2_mixer" -j"$jobs" >>"$work/sdl2_mixer.log" 2>&1 || { tail -n 30 "$work/sdl2_mixer.log"; exit 1; }
cmake --install "$work/sdl2_mixer" >>"$work/sdl2_mixer.log" 2>&1

# stb: Debian ships the headers; its shared library is the desktop's, so the implementations the
# game uses are compiled here.
echo "  stb"
cp -r /usr/include/stb "$prefix/include/"
cat >"$work/stb.c" <<'C'
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
C
emcc -O2 -c "$work/stb.c" -o "$work/stb.o" -I"$prefix/include"
emar rcs "$prefix/lib/libstb.a" "$work/stb.o"

# Header-only libraries, copied so that nothing points the compiler at the chroot's /usr/include
# (whose glibc headers must never come before emscripten's).
cp -r /usr/include/nlohmann /usr/include/glm "$prefix/include/"

rm -rf "$work"
echo "  done: $prefix"
