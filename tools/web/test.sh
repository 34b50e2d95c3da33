#!/usr/bin/env bash
# The browser test of the web build: brings the web build in OUT up to date, serves it on
# 127.0.0.1 and plays it in headless Chromium (tools/web/browser_test.cjs). Exits 77 (skipped) only
# where Emscripten, Chromium or node's ws module is not installed; screenshots go to OUT/test-shots.
#   tools/web/test.sh OUT      (ctest gives the folder web/ inside its own build folder)
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: tools/web/test.sh OUT" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."

for need in emcmake chromium node; do
  command -v $need >/dev/null || { echo "skipped: $need is not installed (tools/setup.sh web installs it)"; exit 77; }
done
[ -f /usr/share/nodejs/ws/package.json ] || { echo "skipped: node-ws is not installed (tools/setup.sh web installs it)"; exit 77; }

EG_WEB_BUILD="$out" tools/web/build.sh
rm -rf "$out/test-shots"

start=$(date +%s)
node tools/web/browser_test.cjs "$out/site" "$out/test-shots"
echo "web: browser test took $(( $(date +%s) - start )) s"
