#!/usr/bin/env bash
# Builds the game for the web into build-web/ (the files to publish in build-web/site/),
# the libraries once into build-web/deps. EG_WEB_BUILD names another folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
out=${EG_WEB_BUILD:-build-web}
mkdir -p "$out"
out=$(cd "$out" && pwd)
jobs=${EG_JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}   # Debian's emcc finds its acorn there
export EMCC_SKIP_SANITY_CHECK=1

command -v emcmake >/dev/null || { echo "web: no Emscripten (tools/setup.sh web installs it)" >&2; exit 1; }
start=$(date +%s)
tools/web/build_deps.sh "$out/deps" "$jobs"
if [ ! -f "$out/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DEARTHGUARD_WERROR=ON \
    -DCMAKE_PROJECT_INCLUDE="$root/tools/web/web.cmake" -DEG_WEB_DEPS="$out/deps" >/dev/null
fi
cmake --build "$out" -j "$jobs"
echo "web: built in $(( $(date +%s) - start )) s: $out/site/ holds the files to publish (tools/setup.sh serve to play)"
