#!/usr/bin/env python3
"""Serves the web build's site folder on 127.0.0.1 with the headers its shared-memory threads need.

    tools/web/serve.py [DIR] [--port N] [--log FILE]     (port 0 picks a free one)

Prints the address on the first line, then serves until stopped. Only the regular files inside
DIR are served, never a listing, nothing a link leads to outside it. A file's brotli or gzip copy
beside it (NAME.br, NAME.gz) goes out instead when the browser takes that encoding. With --log,
each request is appended to FILE as one line: METHOD PATH STATUS BYTES.
"""
import argparse
import email.utils
import http.server
import os
import posixpath
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
}
# Encodings in the order they are preferred, with the suffix of their copy.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# The service worker keeps the game's files; the browser looks for a new worker at most this often
# (a repeat visit within it asks the network for nothing). Everything else is checked each time a
# browser without the worker comes back.
WORKER_MAX_AGE = 3600


def accepted_encodings(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        name = fields[0].strip().lower()
        q = 1.0
        for f in fields[1:]:
            f = f.strip()
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name)
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."       # the site folder, resolved
    log_file = None
    server_version = "earthguard-serve"
    sys_version = ""

    def do_GET(self):
        self.serve(body=True)

    def do_HEAD(self):
        self.serve(body=False)

    def resolve(self):
        """The file a request's path names, or an HTTP status for a path that names none."""
        raw = self.path.split("?", 1)[0].split("#", 1)[0]
        try:
            path = urllib.parse.unquote(raw, errors="strict")
        except UnicodeDecodeError:
            return 400
        if not path.startswith("/") or "\0" in path or "\\" in path:
            return 400
        parts = [p for p in path.split("/") if p]
        if any(p in (".", "..") for p in parts):
            return 404
        if path.endswith("/"):
            parts.append("index.html")
        if not parts:
            parts = ["index.html"]
        if any(p.startswith(".") for p in parts):
            return 404
        full = os.path.join(self.root, *parts)
        try:
            real = os.path.realpath(full)
        except (OSError, ValueError):
            return 400
        if os.path.commonpath([real, self.root]) != self.root or not os.path.isfile(real):
            return 404
        return real

    def serve(self, body):
        try:
            found = self.resolve()
        except Exception:   # a path no check foresaw is still only a bad request
            found = 400
        if isinstance(found, int):
            return self.refuse(found, body)
        name = os.path.basename(found)
        ctype = TYPES.get(posixpath.splitext(name)[1], "application/octet-stream")
        send, encoding = found, None
        if not name.endswith((".br", ".gz")):
            wanted = accepted_encodings(self.headers.get("Accept-Encoding"))
            for enc, suffix in ENCODINGS:
                copy = found + suffix
                if enc in wanted and os.path.isfile(copy) and \
                        os.path.commonpath([os.path.realpath(copy), self.root]) == self.root:
                    send, encoding = copy, enc
                    break
        try:
            with open(send, "rb") as f:
                stat = os.fstat(f.fileno())
                data = f.read() if body else b""
        except OSError:
            return self.refuse(404, body)
        etag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + encoding if encoding else "")
        if self.unchanged(etag, stat.st_mtime):
            self.send_response(304)
            self.common_headers(name, etag)
            self.end_headers()
            return self.note(304, 0)
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.common_headers(name, etag)
        self.end_headers()
        if body:
            self.wfile.write(data)
        self.note(200, len(data))

    def unchanged(self, etag, mtime):
        """Whether the browser's copy (named by its ETag, or its date) is still this file."""
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            return etag in [t.strip() for t in tags.split(",")]
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return int(mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError, IndexError, OverflowError):
                return False
        return False

    def common_headers(self, name, etag):
        # Cross-origin isolation: without it the browser gives the page no SharedArrayBuffer.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", etag)
        if name == "sw.js":
            self.send_header("Cache-Control", "max-age=%d" % WORKER_MAX_AGE)
        else:
            self.send_header("Cache-Control", "no-cache")

    def refuse(self, status, body):
        text = b"%d %s\n" % (status, http.server.BaseHTTPRequestHandler.responses[status][0].encode())
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(text)))
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.end_headers()
        if body:
            self.wfile.write(text)
        self.note(status, len(text) if body else 0)

    def note(self, status, size):
        if self.log_file:
            with open(self.log_file, "a", encoding="utf-8") as f:
                f.write("%s %s %d %d\n" % (self.command, self.path, status, size))

    def log_message(self, fmt, *args):
        pass

    def log_error(self, fmt, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that hangs up mid-answer is no fault of the server's.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            print("serve.py: a request from %s failed: %r" % (client_address[0], sys.exc_info()[1]), file=sys.stderr)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir", nargs="?", default="build-web/site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--log")
    args = parser.parse_args()
    root = os.path.realpath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print("serve.py: %s holds no index.html (build the web game first: tools/setup.sh web)" % args.dir,
              file=sys.stderr)
        return 1
    Handler.root = root
    Handler.log_file = args.log
    with Server(("127.0.0.1", args.port), Handler) as server:
        print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
