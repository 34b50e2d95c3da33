#!/usr/bin/env python3
"""Lays the web build's publishable files in one folder: the game, the page, its manifest and
icons, a service worker that keeps them all for offline play, and a brotli and a gzip copy beside
each file for hosts that serve them (tools/web/serve.py does).

    make_site.py SITE --from FILE... --icon SVG --maskable SVG --worker TEMPLATE
    make_site.py SITE --refresh --worker TEMPLATE

The first form empties SITE and copies FILEs into it; both then draw the icons (first form only),
name the build after the hash of every file, write the worker for that build and compress.
--refresh redoes the worker and the copies over what SITE holds, as after an edit of a file.
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys

WORKER = "sw.js"
COPIES = (".br", ".gz")
# Text and code shrink; pictures are compressed already.
COMPRESS = (".html", ".js", ".wasm", ".data", ".webmanifest", ".svg", ".json", ".txt")
ICONS = (("icon-192.png", 192, False), ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True),
         ("favicon-16.png", 16, False), ("favicon-32.png", 32, False), ("favicon-48.png", 48, False))


def fail(message):
    print("make_site: " + message, file=sys.stderr)
    sys.exit(1)


def sources(site):
    """The files of the site that are not made from others (the worker, the compressed copies)."""
    out = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if name == WORKER or name.endswith(COPIES) or not os.path.isfile(path) or os.path.islink(path):
            continue
        out.append(name)
    return out


def draw_icons(site, icon, maskable):
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        fail("rsvg-convert is missing (Debian: librsvg2-bin; tools/setup.sh web installs it)")
    for name, size, mask in ICONS:
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), maskable if mask else icon,
                        "-o", os.path.join(site, name)], check=True)
    shutil.copyfile(icon, os.path.join(site, "icon.svg"))
    # favicon.ico: the small PNGs in one icon file (the format allows PNG entries).
    entries = []
    for size in (16, 32, 48):
        with open(os.path.join(site, "favicon-%d.png" % size), "rb") as f:
            entries.append((size, f.read()))
    for size in (16, 32, 48):
        os.remove(os.path.join(site, "favicon-%d.png" % size))
    offset = 6 + 16 * len(entries)
    head = struct.pack("<HHH", 0, 1, len(entries))
    table, data = b"", b""
    for size, png in entries:
        table += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    with open(os.path.join(site, "favicon.ico"), "wb") as f:
        f.write(head + table + data)


def write_worker(site, template):
    files = sources(site)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    build = digest.hexdigest()[:16]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    if "@BUILD@" not in text or "@FILES@" not in text:
        fail("%s lacks @BUILD@ or @FILES@" % template)
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(files))
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as f:
        f.write(text)
    return build, files


def compress(site):
    brotli = shutil.which("brotli")
    if not brotli:
        fail("brotli is missing (Debian: brotli; tools/setup.sh web installs it)")
    for name in os.listdir(site):
        path = os.path.join(site, name)
        if name.endswith(COPIES):
            os.remove(path)
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not name.endswith(COMPRESS) or not os.path.isfile(path):
            continue
        subprocess.run([brotli, "-q", "11", "-f", "-o", path + ".br", path], check=True)
        with open(path, "rb") as f, open(path + ".gz", "wb") as out:
            # No name and no time inside: the same build gives the same bytes.
            with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as z:
                z.write(f.read())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--from", dest="files", nargs="+", default=[])
    parser.add_argument("--icon")
    parser.add_argument("--maskable")
    parser.add_argument("--worker", required=True)
    parser.add_argument("--refresh", action="store_true")
    args = parser.parse_args()
    if args.refresh == bool(args.files):
        fail("give either --from FILE... or --refresh")
    if args.files:
        if not args.icon or not args.maskable:
            fail("--from needs --icon and --maskable")
        shutil.rmtree(args.site, ignore_errors=True)
        os.makedirs(args.site)
        for f in args.files:
            if not os.path.isfile(f):
                fail("no file %s" % f)
            shutil.copyfile(f, os.path.join(args.site, os.path.basename(f)))
        draw_icons(args.site, args.icon, args.maskable)
    elif not os.path.isfile(os.path.join(args.site, "index.html")):
        fail("%s holds no index.html" % args.site)
    build, files = write_worker(args.site, args.worker)
    compress(args.site)
    print("web site: build %s, %d files in %s" % (build, len(files) + 1, args.site))
    return 0


if __name__ == "__main__":
    sys.exit(main())
