#!/usr/bin/env bash
# Installs what the web build and its browser test need on Debian 12, and a deb-src entry for the
# archive the machine already uses (the libraries are built from Debian's own source packages).
# Exits non-zero, saying why, where that cannot be done.
set -euo pipefail

# (the site's icons, compressed copies and cut-down fonts: librsvg2-bin, brotli, fonttools)
packages=(emscripten chromium node-ws dpkg-dev python3 fonts-dejavu-core librsvg2-bin brotli fonttools)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then sudo "$@"
  else return 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

have_sources() {
  grep -rqsE '^deb-src |^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/
}

update=no
if ! have_sources; then
  # The same archives as the binary entries, for source packages.
  list=/etc/apt/sources.list.d/earthguard-web-src
  sources=$(mktemp) lines=$(mktemp)
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && grep -q '^Types:.*\bdeb\b' "$f" && sed 's/^Types:.*/Types: deb-src/' "$f" && echo
    done
  } > "$sources" 2>/dev/null || true
  grep -hsE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | sed 's/^deb /deb-src /' \
    > "$lines" || true
  ok=no
  if [ -s "$sources" ] && as_root install -m 644 "$sources" "$list.sources"; then ok=yes; fi
  if [ -s "$lines" ] && as_root install -m 644 "$lines" "$list.list"; then ok=yes; fi
  rm -f "$sources" "$lines"
  [ $ok = yes ] || { echo "web: cannot add a deb-src entry for the archive (needs root)" >&2; exit 1; }
  update=yes
fi

if [ ${#missing[@]} -gt 0 ] || [ $update = yes ]; then
  if ! as_root apt-get update -qq; then
    echo "web: apt-get update failed (needs root and the archive)" >&2; exit 1
  fi
fi
if [ ${#missing[@]} -gt 0 ]; then
  if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null; then
    echo "web: cannot install ${missing[*]}" >&2; exit 1
  fi
fi
