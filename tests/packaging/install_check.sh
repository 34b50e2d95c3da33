#!/usr/bin/env bash
# Checks what `cmake --install` and `cpack -G DEB` make of a build folder.
#   install_check.sh tree|desktop|metainfo|manual|deb BUILD_DIR VERSION
# tree installs into BUILD_DIR/test-install (the others read that install) and plays the installed
# game from another folder; deb packs into BUILD_DIR/test-package. A check whose tool is missing
# exits 77 (skipped); tools/setup.sh test installs them.
set -euo pipefail
mode=$1 build=$(cd "$2" && pwd) version=$3
root=$build/test-install
bin=$root/usr/games/earthguard
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset EARTHGUARD_ASSETS
fail() { echo "FAILED: $*"; exit 1; }
need() { command -v "$1" >/dev/null || { echo "skipped: $1 is not installed (tools/setup.sh test installs it)"; exit 77; }; }
installed() { [ -x "$bin" ] || fail "no install in $root (the install_tree test makes it)"; }

case "$mode" in
  tree)
    rm -rf "$root"
    DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
    for f in usr/share/earthguard/settings.json usr/share/earthguard/fonts/DejaVuSans.ttf \
             usr/share/applications/com.earthguard.game.desktop usr/share/metainfo/com.earthguard.game.metainfo.xml \
             usr/share/icons/hicolor/scalable/apps/earthguard.svg usr/share/icons/hicolor/256x256/apps/earthguard.png \
             usr/share/man/man6/earthguard.6.gz usr/share/doc/earthguard/copyright; do
      [ -f "$root/$f" ] || fail "the install has no $f"
    done
    # From a folder that is neither the build nor the install: the game finds its data beside it.
    cd "$work"
    "$bin" --check-assets >"$work/check.txt" || { cat "$work/check.txt"; fail "--check-assets of the installed game"; }
    grep -q "^assets OK" "$work/check.txt" || fail "--check-assets said: $(tail -1 "$work/check.txt")"
    "$bin" --headless --frames 30 --data-dir "$work/saves" --dump-state "$work/state.json" --screenshot "$work/shot.png" \
      2>"$work/run.err" || { cat "$work/run.err"; fail "the installed game does not run"; }
    grep -q '"scene": *"Menu"' "$work/state.json" || fail "the installed game did not reach the menu"
    [ -s "$work/shot.png" ] || fail "the installed game drew nothing"
    if grep -qi "font" "$work/run.err"; then cat "$work/run.err"; fail "the installed game's text has no font"; fi
    # The binary alone: it says where it looked; EARTHGUARD_ASSETS then points it at its data.
    mkdir "$work/alone" && cp "$bin" "$work/alone/earthguard"
    if "$work/alone/earthguard" --check-assets >/dev/null 2>"$work/alone.err"; then fail "a binary without data ran"; fi
    for where in "$work/alone/assets" "$work/share/earthguard" EARTHGUARD_ASSETS; do
      grep -qF "$where" "$work/alone.err" || { cat "$work/alone.err"; fail "the message does not name $where"; }
    done
    EARTHGUARD_ASSETS="$root/usr/share/earthguard" "$work/alone/earthguard" --check-assets >"$work/env.txt" ||
      { cat "$work/env.txt"; fail "EARTHGUARD_ASSETS is not used"; }
    echo "ok: installed, played from $work, data found beside the binary and through EARTHGUARD_ASSETS" ;;
  desktop)
    need desktop-file-validate; installed
    out=$(desktop-file-validate "$root/usr/share/applications/com.earthguard.game.desktop" 2>&1) || { echo "$out"; fail "desktop entry"; }
    [ -z "$out" ] || { echo "$out"; fail "desktop-file-validate has remarks"; }
    grep -q '^Exec=earthguard$' "$root/usr/share/applications/com.earthguard.game.desktop" || fail "Exec"
    echo "ok: the desktop entry validates" ;;
  metainfo)
    need appstreamcli; installed
    appstreamcli validate --no-net "$root/usr/share/metainfo/com.earthguard.game.metainfo.xml" || fail "metainfo"
    grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/com.earthguard.game.metainfo.xml" ||
      fail "no release entry for $version" ;;
  manual)
    need man; installed
    page=$root/usr/share/man/man6/earthguard.6.gz
    MANWIDTH=80 man --warnings -E ascii -l "$page" >"$work/page.txt" 2>"$work/page.err" || fail "man -l"
    [ ! -s "$work/page.err" ] || { cat "$work/page.err"; fail "the manual page renders with warnings"; }
    grep -q "^NAME" "$work/page.txt" && grep -q "^OPTIONS" "$work/page.txt" || fail "the rendered page lacks its sections"
    # The page lists exactly the options the game's help lists (help and version may be implied).
    "$bin" --help | grep -o -- '--[a-z][a-z-]*' | sort -u >"$work/help.txt"
    zcat "$page" | grep -E '^\.(B|BI|BR) \\-' | grep -o -- '\\-\\-[a-z][a-z\\-]*' | sed 's/\\//g' | sort -u >"$work/man.txt"
    missing=$(comm -23 "$work/help.txt" "$work/man.txt")
    extra=$(comm -13 "$work/help.txt" "$work/man.txt" | grep -vxE -- '--help|--version' || true)
    [ -z "$missing" ] || fail "the manual page does not describe: $missing"
    [ -z "$extra" ] || fail "the manual page describes options the game does not take: $extra"
    echo "ok: the manual page renders and describes all $(wc -l <"$work/help.txt") options" ;;
  deb)
    need dpkg-deb; need dpkg-shlibdeps
    out=$build/test-package
    rm -rf "$out"
    (cd "$build" && cpack -G DEB -B "$out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
    deb=$out/earthguard_${version}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || { ls "$out"; fail "no $(basename "$deb")"; }
    dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files.txt"
    for f in ./usr/games/earthguard ./usr/share/earthguard/settings.json ./usr/share/applications/com.earthguard.game.desktop \
             ./usr/share/metainfo/com.earthguard.game.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/earthguard.png \
             ./usr/share/man/man6/earthguard.6.gz ./usr/share/doc/earthguard/copyright ./usr/share/doc/earthguard/changelog.gz; do
      grep -qxF "$f" "$work/files.txt" || fail "the package lacks $f"
    done
    if grep -q '\.ttf$' "$work/files.txt"; then fail "the package carries fonts (it depends on fonts-dejavu-core)"; fi
    depends=$(dpkg-deb -f "$deb" Depends)
    for d in fonts-dejavu-core libsdl2-2.0-0 libsdl2-image-2.0-0 libbox2d2; do
      [[ $depends == *"$d"* ]] || fail "Depends lacks $d: $depends"
    done
    if command -v lintian >/dev/null; then
      lintian --tag-display-limit 0 "$deb" 2>/dev/null >"$work/lintian.txt" || true
      cat "$work/lintian.txt"
      if grep -q '^E:' "$work/lintian.txt"; then fail "lintian reports errors"; fi
    else
      echo "note: lintian is not installed; its check was left out"
    fi
    echo "ok: $(basename "$deb") with $(wc -l <"$work/files.txt") entries; Depends: $depends" ;;
  *) echo "usage: install_check.sh tree|desktop|metainfo|manual|deb BUILD_DIR VERSION" >&2; exit 2 ;;
esac
