#!/usr/bin/env bash
# Runs one fuzz target for a while, starting from its seed corpus.
#   tools/fuzz.sh NAME SECONDS [libFuzzer options]
#   NAME: store, script, command_line, settings, catalogues, svg, scene
# Needs the libFuzzer build (tools/setup.sh test makes it in build-asan/, or set EARTHGUARD_ASAN_BUILD).
# New inputs go to build-asan/fuzz-found/NAME/; a crash leaves its input there too: copy the ones
# worth keeping into fuzz/corpus/NAME/.
set -euo pipefail
cd "$(dirname "$0")/.."

name=${1:?usage: tools/fuzz.sh NAME SECONDS}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
build=${EARTHGUARD_ASAN_BUILD:-build-asan}
target="$build/fuzz_$name"
if [ ! -x "$target" ]; then
  echo "no $target: build it with tools/setup.sh test (needs clang)" >&2
  exit 2
fi
found="$build/fuzz-found/$name"
mkdir -p "$found"
# SDL_image's SVG loader (compiled into that target with the instrumentation) leaks the parsed
# image of an SVG without a size: it returns before freeing it. The game meets such a file only
# in a modified install, once; that target looks for crashes, memory errors and hangs, under a
# tighter memory cap.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
rss=2048
if [ "$name" = svg ]; then ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; rss=1024; fi
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# The first folder receives new inputs; the committed corpus is only read.
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=$rss -max_len=8192 \
  -dict="fuzz/$name.dict" -artifact_prefix="$found/" -print_final_stats=1 "$@" "$found" "fuzz/corpus/$name"
