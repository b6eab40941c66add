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

# SDL2 without threads (the web build runs on the page's one thread). Its source carries its
# emscripten configuration (SDL_config_emscripten.h), so the sources emscripten's own SDL2 recipe
# names are compiled directly: SDL's configure step would spend minutes linking test programs.
echo "  sdl2"
sdl_dir=$(dir_of libsdl2)
sdl_sources="SDL.c SDL_assert.c SDL_dataqueue.c SDL_error.c SDL_guid.c SDL_hints.c SDL_list.c SDL_log.c
  SDL_utils.c atomic/SDL_atomic.c atomic/SDL_spinlock.c audio/SDL_audio.c audio/SDL_audiocvt.c
  audio/SDL_audiodev.c audio/SDL_audiotypecvt.c audio/SDL_mixer.c audio/SDL_wave.c cpuinfo/SDL_cpuinfo.c
  dynapi/SDL_dynapi.c events/SDL_clipboardevents.c events/SDL_displayevents.c events/SDL_dropevents.c
  events/SDL_events.c events/SDL_gesture.c events/SDL_keyboard.c events/SDL_keysym_to_scancode.c
  events/SDL_scancode_tables.c events/SDL_mouse.c events/SDL_quit.c events/SDL_touch.c
  events/SDL_windowevents.c file/SDL_rwops.c haptic/SDL_haptic.c joystick/controller_type.c
  joystick/SDL_gamecontroller.c joystick/SDL_joystick.c joystick/SDL_steam_virtual_gamepad.c
  power/SDL_power.c render/SDL_render.c render/SDL_yuv_sw.c render/software/SDL_blendfillrect.c
  render/software/SDL_blendline.c render/software/SDL_blendpoint.c render/software/SDL_drawline.c
  render/software/SDL_drawpoint.c render/software/SDL_render_sw.c render/software/SDL_rotate.c
  render/software/SDL_triangle.c render/opengles2/SDL_render_gles2.c render/opengles2/SDL_shaders_gles2.c
  sensor/SDL_sensor.c sensor/dummy/SDL_dummysensor.c stdlib/SDL_crc16.c stdlib/SDL_crc32.c
  stdlib/SDL_getenv.c stdlib/SDL_iconv.c stdlib/SDL_malloc.c stdlib/SDL_qsort.c stdlib/SDL_stdlib.c
  stdlib/SDL_string.c stdlib/SDL_strtokr.c thread/SDL_thread.c timer/SDL_timer.c video/SDL_RLEaccel.c
  video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c video/SDL_blit_A.c video/SDL_blit_N.c
  video/SDL_blit_auto.c video/SDL_blit_copy.c video/SDL_blit_slow.c video/SDL_bmp.c video/SDL_clipboard.c
  video/SDL_egl.c video/SDL_fillrect.c video/SDL_pixels.c video/SDL_rect.c video/SDL_shape.c
  video/SDL_stretch.c video/SDL_surface.c video/SDL_video.c video/SDL_yuv.c
  video/emscripten/SDL_emscriptenevents.c video/emscripten/SDL_emscriptenframebuffer.c
  video/emscripten/SDL_emscriptenmouse.c video/emscripten/SDL_emscriptenopengles.c
  video/emscripten/SDL_emscriptenvideo.c audio/emscripten/SDL_emscriptenaudio.c video/dummy/SDL_nullevents.c
  video/dummy/SDL_nullframebuffer.c video/dummy/SDL_nullvideo.c video/yuv2rgb/yuv_rgb_std.c
  audio/disk/SDL_diskaudio.c audio/dummy/SDL_dummyaudio.c loadso/dlopen/SDL_sysloadso.c
  power/emscripten/SDL_syspower.c joystick/emscripten/SDL_sysjoystick.c
  filesystem/emscripten/SDL_sysfilesystem.c timer/unix/SDL_systimer.c haptic/dummy/SDL_syshaptic.c
  main/dummy/SDL_dummy_main.c locale/SDL_locale.c locale/emscripten/SDL_syslocale.c misc/SDL_url.c
  misc/emscripten/SDL_sysurl.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c
  thread/generic/SDL_syssem.c thread/generic/SDL_systhread.c thread/generic/SDL_systls.c"
mkdir -p "$work/sdl2" "$prefix/include/SDL2"
cp "$sdl_dir"/include/*.h "$prefix/include/SDL2/"
for f in $sdl_sources; do
  [ -f "$sdl_dir/src/$f" ] || continue  # a file an older or newer SDL does not have
  echo "emcc -O2 -Wno-format -sUSE_SDL=0 -I'$prefix/include/SDL2' -c '$sdl_dir/src/$f' -o '$work/sdl2/$(echo "$f" | tr / _).o'"
done | xargs -P "$jobs" -I{} sh -c '{}' || { echo "sdl2: a source did not compile"; exit 1; }
emar rcs "$prefix/lib/libSDL2.a" "$work"/sdl2/*.o

# SDL2_mixer for raw, synthesised samples only: its core without any decoder.
echo "  sdl2_mixer"
mixer_dir=$(dir_of libsdl2-mixer)
mkdir -p "$work/sdl2_mixer"
for f in mixer.c music.c effect_position.c effect_stereoreverse.c effects_internal.c utils.c \
         codecs/load_aiff.c codecs/load_voc.c codecs/mp3utils.c; do
  emcc -O2 -I"$prefix/include/SDL2" -I"$mixer_dir/include" -I"$mixer_dir/src" -I"$mixer_dir/src/codecs" \
    -c "$mixer_dir/src/$f" -o "$work/sdl2_mixer/$(echo "$f" | tr / _).o"
done
emar rcs "$prefix/lib/libSDL2_mixer.a" "$work"/sdl2_mixer/*.o
cp "$mixer_dir/include/SDL_mixer.h" "$prefix/include/SDL2/"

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
