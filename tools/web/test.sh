#!/usr/bin/env bash
# The browser test of the web build: brings build-web/ up to date, serves it on 127.0.0.1 and
# plays it in headless Chromium (tools/web/browser_test.cjs). Exits 77 (skipped) only where
# Emscripten, Chromium or node's ws module is not installed; screenshots go to build-web/test-shots.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${EG_WEB_BUILD:-build-web}

for need in emcmake chromium node; do
  command -v $need >/dev/null || { echo "skipped: $need is not installed (tools/setup.sh web installs it)"; exit 77; }
done
[ -f /usr/share/nodejs/ws/package.json ] || { echo "skipped: node-ws is not installed (tools/setup.sh web installs it)"; exit 77; }

tools/web/build.sh
rm -rf "$out/test-shots"

log=$(mktemp)
python3 tools/web/serve.py "$out" --port 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do [ -s "$log" ] && break; sleep 0.1; done
url=$(head -1 "$log")
[ -n "$url" ] || { echo "the web server did not start:"; cat "$log"; exit 1; }
start=$(date +%s)
node tools/web/browser_test.cjs "$url" "$out/test-shots"
echo "web: browser test took $(( $(date +%s) - start )) s"
