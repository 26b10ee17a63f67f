#!/usr/bin/env bash
# Builds the browser build's libraries from their Debian sources into one prefix:
#   web/deps.sh SOURCES PREFIX
# SOURCES holds the downloaded source packages (.dsc and their tarballs); PREFIX receives include/
# and lib/. Every library is compiled for WebAssembly without threads (see web/README.md); a
# change to this file changes tools/web's cache key, so the prefix is rebuilt.
set -euo pipefail

sources=$(realpath "$1")
prefix=$(realpath -m "$2")
jobs=$(nproc)
work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"

# The flags every library is compiled with (the game's own are in web/CMakeLists.txt).
export CFLAGS="-O2"
export CXXFLAGS="-O2"

unpack() {  # unpack PACKAGE -> prints the unpacked folder
  local dsc
  dsc=$(ls "$sources"/"$1"_*.dsc | sort -V | tail -1)
  (cd "$work" && dpkg-source --no-check -x "$dsc" "$1" >/dev/null)
  echo "$work/$1"
}

# A failing step shows the end of its log.
trap 'echo "[web deps] failed; the last lines of its log:"; tail -n 30 "$(ls -t "$work"/*.log 2>/dev/null | head -1)" 2>/dev/null' ERR

step() { printf '[web deps] %-10s %s\n' "$1" "$(date +%T)"; }

step SDL2
src=$(unpack libsdl2)
emcmake cmake -S "$src" -B "$work/sdl2-build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF >"$work/sdl2.log" 2>&1
cmake --build "$work/sdl2-build" -j"$jobs" >>"$work/sdl2.log" 2>&1
cmake --install "$work/sdl2-build" >>"$work/sdl2.log" 2>&1

step SDL2_mixer
src=$(unpack libsdl2-mixer)
codecs=()
for c in CMD SNDFILE FLAC FLAC_LIBFLAC FLAC_DRFLAC GME MOD MOD_XMP MOD_XMP_LITE MOD_MODPLUG MP3 \
         MP3_DRMP3 MP3_MINIMP3 MP3_MPG123 MIDI MIDI_FLUIDSYNTH MIDI_NATIVE MIDI_TIMIDITY OPUS \
         VORBIS_STB VORBIS_TREMOR VORBIS_VORBISFILE; do
  codecs+=("-DSDL2MIXER_$c=OFF")
done
emcmake cmake -S "$src" -B "$work/mixer-build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  "${codecs[@]}" -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON >"$work/mixer.log" 2>&1
cmake --build "$work/mixer-build" -j"$jobs" >>"$work/mixer.log" 2>&1
cmake --install "$work/mixer-build" >>"$work/mixer.log" 2>&1

step Bullet
src=$(unpack bullet)
emcmake cmake -S "$src" -B "$work/bullet-build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET3=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DINSTALL_LIBS=OFF >"$work/bullet.log" 2>&1
cmake --build "$work/bullet-build" -j"$jobs" --target BulletDynamics BulletCollision LinearMath \
  >>"$work/bullet.log" 2>&1
find "$work/bullet-build" -name '*.a' -exec cp {} "$prefix/lib/" \;
mkdir -p "$prefix/include/bullet"
(cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)

step SQLite
src=$(unpack sqlite3)
# Debian ships the full tree: the one-file amalgamation is generated natively first.
mkdir -p "$work/sqlite-native"
(cd "$work/sqlite-native" && CFLAGS= "$src/configure" --disable-tcl >"$work/sqlite.log" 2>&1 &&
  make -j"$jobs" sqlite3.c >>"$work/sqlite.log" 2>&1)
emcc -O2 -c "$work/sqlite-native/sqlite3.c" -o "$work/sqlite3.o" \
  -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 >>"$work/sqlite.log" 2>&1
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$work/sqlite-native/sqlite3.h" "$work/sqlite-native/sqlite3ext.h" "$prefix/include/"

step ImGui
src=$(unpack imgui)
mkdir -p "$prefix/include/imgui" "$work/imgui-obj"
pids=()
for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
  em++ -O2 -std=c++17 -I"$src" -I"$prefix/include/SDL2" -DIMGUI_IMPL_OPENGL_ES3 \
    -c "$src/$f.cpp" -o "$work/imgui-obj/$(basename "$f").o" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
emar rcs "$prefix/lib/libimgui.a" "$work/imgui-obj"/*.o
cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h \
   "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/"

rm -rf "$work"
step done
