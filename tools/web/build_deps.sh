#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages into a cached prefix.
#   tools/web/build_deps.sh PREFIX_DIR [JOBS]
# Emscripten's own ports download their sources, which an offline machine cannot; these are the
# same versions the desktop build links. Everything is compiled with -pthread because the scene
# loader keeps its worker thread on the web too.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
work="$prefix/../deps-src"
stamp="$prefix/.complete-$(cat "$0" "$root"/tools/web/sdl2_checks_*.cmake | sha1sum | cut -c1-12)"
[ -f "$stamp" ] && { echo "web libraries: cached in $prefix"; exit 0; }

mkdir -p "$work"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EMCC_SKIP_SANITY_CHECK=1
# Only -pthread here: these flags also go into every configure check, which links a program, and
# an optimised link costs a second each. Release adds the optimisation to the real objects.
flags="-pthread"

# Unpacks (with Debian's patches) one source package, once.
unpack() {
  local pkg=$1 dir=$2
  [ -d "$work/$dir" ] && return 0
  rm -rf "$work/get-$pkg" && mkdir -p "$work/get-$pkg"
  (cd "$work/get-$pkg" && apt-get source -qq "$pkg" >/dev/null 2>&1) || {
    echo "cannot fetch the source of $pkg: add a deb-src line for the archive (tools/setup.sh web does)" >&2
    exit 1
  }
  mv "$work/get-$pkg"/*/ "$work/$dir"
  rm -rf "$work/get-$pkg"
}

build() {
  local dir=$1; shift
  local out="$work/build-$dir"
  [ -f "$prefix/.built-$dir" ] && return 0   # an interrupted run keeps what it finished
  rm -rf "$out"
  emcmake cmake -S "$work/$dir" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" >"$out.log" 2>&1 \
    || { tail -30 "$out.log" >&2; exit 1; }
  cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 || { tail -30 "$out.log" >&2; exit 1; }
  cmake --install "$out" >>"$out.log" 2>&1 || { tail -30 "$out.log" >&2; exit 1; }
  touch "$prefix/.built-$dir"
  echo "web libraries: $dir built"
}

unpack libsdl2 SDL2
unpack libsdl2-image SDL2_image
unpack libsdl2-ttf SDL2_ttf
unpack libsdl2-mixer SDL2_mixer
unpack freetype freetype
unpack box2d box2d
unpack nlohmann-json3 json

# Configuring is mostly serial, so independent libraries configure side by side.
# SDL2's two hundred configure checks take minutes; for the toolchain they were recorded with,
# their answers are loaded instead (the same SDL_config.h comes out).
sdl() {
  local checks=()
  local recorded="$root/tools/web/sdl2_checks_emscripten_$(emcc -dumpversion 2>/dev/null).cmake"
  [ -f "$recorded" ] && checks=(-C "$recorded")
  build SDL2 "${checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
}
others() {
  build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  build json -DJSON_BuildTests=OFF -DJSON_Install=ON
}
# Sprites are SVG, captures PNG (saved without libpng); nothing else is ever loaded.
image() {
  build SDL2_image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
ttf() {
  build SDL2_ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}
# Sounds are synthesised into memory: the mixer needs no decoder.
mixer() {
  build SDL2_mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}

wait_all() {
  local failed=0
  for pid in "$@"; do wait "$pid" || failed=1; done
  [ $failed -eq 0 ] || { echo "web libraries: a build failed (logs in $work)" >&2; exit 1; }
}
sdl & a=$!
others & b=$!
wait_all $a $b
image & a=$!
ttf & b=$!
mixer & c=$!
wait_all $a $b $c

rm -f "$prefix"/.complete-* "$prefix"/.built-*
touch "$stamp"
echo "web libraries: ready in $prefix"
