#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: install what is missing, build, then play or test.
#   tools/setup.sh play [game options]   build the game alone and start it
#   tools/setup.sh test                  build and run every test, then again under ASan+UBSan
#                                        (clang), with a short fresh run of each fuzz target; the
#                                        web build and its browser test too
#   tools/setup.sh package               build a Debian package (earthguard_<version>_<arch>.deb)
#                                        in build-package/
#   tools/setup.sh web                   build the game for browsers into build-web/
#   tools/setup.sh serve [--port N]      serve build-web/site/ on 127.0.0.1 with the headers it needs
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-play}
shift || true
case "$mode" in
  play|test|package|web|serve) ;;
  *) echo "usage: tools/setup.sh play|test|package|web|serve" >&2; exit 2 ;;
esac

case "$mode" in
  web)
    tools/web/install.sh
    exec tools/web/build.sh ;;
  serve)
    exec python3 -B tools/web/serve.py "${EG_WEB_BUILD:-build-web}/site" "$@" ;;
esac

# What the game needs to build and run; the tests and the package need more.
packages=(g++ cmake make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libbox2d-dev nlohmann-json3-dev fonts-dejavu-core)
case "$mode" in
  # The sanitizer and fuzzing build: clang with its runtimes (ASan, UBSan, libFuzzer); the
  # install and package checks: the icon renderer and Debian's validators.
  test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev librsvg2-bin dpkg-dev
                   file desktop-file-utils appstream man-db lintian) ;;
  package) packages+=(librsvg2-bin dpkg-dev file lintian) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

build=${EARTHGUARD_BUILD:-build}
jobs=$(nproc 2>/dev/null || echo 2)
case "$mode" in
  play)
    # A new player waits for the game alone: no tests, benchmarks or fuzzers (test builds them).
    if [ ! -f "$build/CMakeCache.txt" ]; then
      cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEARTHGUARD_TESTS=OFF -DEARTHGUARD_BENCH=OFF >/dev/null
    fi
    cmake --build "$build" -j "$jobs" --target earthguard ;;
  test)
    # Debug information is nearly half the compile time and no test reads it: the test build
    # goes without, so the whole command fits a small machine.
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEARTHGUARD_WERROR=ON -DEARTHGUARD_TESTS=ON \
      -DEARTHGUARD_BENCH=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" >/dev/null
    cmake --build "$build" -j "$jobs" ;;
  package)
    # Debian's hardening flags, as a package built by Debian's own tools gets them.
    build=${EARTHGUARD_PACKAGE_BUILD:-build-package}
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DEARTHGUARD_TESTS=OFF -DEARTHGUARD_BENCH=OFF \
      "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
    cmake --build "$build" -j "$jobs"
    rm -f "$build"/earthguard_*.deb
    (cd "$build" && cpack -G DEB >/dev/null)
    deb=$(ls "$build"/earthguard_*.deb)
    lintian --tag-display-limit 0 "$deb" 2>/dev/null || true
    echo "package: $deb (install it with: sudo apt-get install ./$deb)"
    exit 0 ;;
esac

case "$mode" in
  play)
    exec "$build/earthguard" "$@" ;;
  test)
    # The web build is part of the test run wherever its toolchain can be installed: its browser
    # test (in ctest) builds it inside the build folder, or says it was skipped.
    tools/web/install.sh || echo "web build skipped: its toolchain cannot be installed here"
    (cd "$build" && ctest --output-on-failure -j "$jobs")
    # Everything again with AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets as
    # libFuzzer programs replaying their corpora; -O1 and line tables only keep the build short.
    asan=${EARTHGUARD_ASAN_BUILD:-build-asan}
    cmake -S . -B "$asan" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
      -DEARTHGUARD_SANITIZE=ON -DEARTHGUARD_FUZZ=ON -DEARTHGUARD_BENCH=OFF >/dev/null
    cmake --build "$asan" -j "$jobs"
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
    (cd "$asan" && ctest --output-on-failure -j "$jobs")
    # A short fresh run of each target; tools/fuzz.sh NAME SECONDS runs one for longer.
    seconds=${EARTHGUARD_FUZZ_SECONDS:-5}
    if [ "$seconds" -gt 0 ]; then
      printf '%s\n' store script command_line settings catalogues svg scene |
        EARTHGUARD_ASAN_BUILD="$asan" xargs -P "$jobs" -I{} sh -c \
          'tools/fuzz.sh {} '"$seconds"' -seed=1 >"'"$asan"'/fuzz-{}.log" 2>&1 || { tail -40 "'"$asan"'/fuzz-{}.log"; exit 1; }'
    fi ;;
esac
