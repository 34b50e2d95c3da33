#!/usr/bin/env python3
"""The web server of tools/web/serve.py, started on a scratch site folder: it serves that folder's
regular files and nothing else, picks a precompressed copy by the browser's Accept-Encoding, and
answers hostile paths with 400 or 404, never with a traceback.

    python3 -B tests/web/serve_test.py
"""
import http.client
import os
import socket
import subprocess
import sys
import tempfile

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web", "serve.py")
failed = 0
passed = 0


def check(ok, what, detail=""):
    global failed, passed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAILED: %s %s" % (what, detail))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    with tempfile.TemporaryDirectory() as scratch:
        site = os.path.join(scratch, "site")
        outside = os.path.join(scratch, "outside")
        write(os.path.join(site, "index.html"), b"<!doctype html>page")
        write(os.path.join(site, "game.js"), b"plain")
        write(os.path.join(site, "game.js.br"), b"brotli")
        write(os.path.join(site, "game.js.gz"), b"gzip")
        write(os.path.join(site, "sw.js"), b"worker")
        write(os.path.join(site, "folder", "inner.txt"), b"inner")
        write(os.path.join(site, ".hidden"), b"hidden")
        write(os.path.join(outside, "secret.txt"), b"secret")
        os.symlink(outside, os.path.join(site, "link_out"))
        os.symlink(os.path.join(outside, "secret.txt"), os.path.join(site, "secret.txt"))
        log = os.path.join(scratch, "requests.log")
        server = subprocess.Popen([sys.executable, "-B", SERVE, site, "--port", "0", "--log", log],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            url = server.stdout.readline().strip()
            port = int(url.rsplit(":", 1)[1].strip("/"))

            def get(path, method="GET", headers=None):
                c = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
                c.putrequest(method, path, skip_accept_encoding=True)
                for k, v in (headers or {}).items():
                    c.putheader(k, v)
                c.endheaders()
                r = c.getresponse()
                body = r.read()
                c.close()
                return r, body

            # path, expected status, expected body (None: any)
            cases = [
                ("/", 200, b"<!doctype html>page"),
                ("/index.html", 200, b"<!doctype html>page"),
                ("/index.html?scene=Level_1&seed=3", 200, b"<!doctype html>page"),
                ("/game.js", 200, b"plain"),
                ("/folder/inner.txt", 200, b"inner"),
                ("/folder/", 404, None),          # no listings
                ("/folder", 404, None),
                ("/missing.js", 404, None),
                ("/link_out/secret.txt", 404, None),   # links out of the folder lead nowhere
                ("/secret.txt", 404, None),
                ("/.hidden", 404, None),
                ("/%00", 400, None),
                ("/index.html%00.js", 400, None),
                ("/%ff", 400, None),
                ("/..", 404, None),
                ("/../outside/secret.txt", 404, None),
                ("/%2e%2e/outside/secret.txt", 404, None),
                ("/folder/..%2f..%2foutside/secret.txt", 404, None),
                ("//etc/passwd", 404, None),
                ("/..\\outside\\secret.txt", 400, None),
                ("http://127.0.0.1/index.html", 400, None),
            ]
            for path, status, body in cases:
                for method in ("GET", "HEAD"):
                    r, got = get(path, method)
                    check(r.status == status, "%s %s answers %d" % (method, path, status), "got %d" % r.status)
                    if method == "GET" and body is not None:
                        check(got == body, "GET %s serves its file" % path, repr(got[:40]))
                    if status >= 400 and method == "GET":
                        check(b"secret" not in got and b"Traceback" not in got, "GET %s tells nothing" % path)

            # Precompressed copies by what the browser takes.
            for accept, body, encoding in [("br, gzip", b"brotli", "br"), ("gzip, deflate", b"gzip", "gzip"),
                                           ("br;q=0, gzip", b"gzip", "gzip"), ("identity", b"plain", None),
                                           (None, b"plain", None)]:
                r, got = get("/game.js", headers={"Accept-Encoding": accept} if accept else {})
                check(got == body and r.getheader("Content-Encoding") == encoding,
                      "Accept-Encoding %r gets the %s copy" % (accept, encoding or "plain"),
                      "%r %r" % (got, r.getheader("Content-Encoding")))
                check(r.getheader("Content-Type", "").startswith("text/javascript"), "the copy keeps its type")
                check("Accept-Encoding" in (r.getheader("Vary") or ""), "answers vary by encoding")
            r, got = get("/game.js.br")
            check(r.status == 200 and got == b"brotli" and r.getheader("Content-Encoding") is None,
                  "a copy asked for by name is a plain file")

            # Headers: isolation everywhere, the worker cached for a while, the rest revalidated.
            r, _ = get("/index.html")
            check(r.getheader("Cross-Origin-Opener-Policy") == "same-origin" and
                  r.getheader("Cross-Origin-Embedder-Policy") == "require-corp", "the page is cross-origin isolated")
            check(r.getheader("Cache-Control") == "no-cache", "the page is revalidated")
            etag = r.getheader("ETag")
            r, got = get("/index.html", headers={"If-None-Match": etag})
            check(r.status == 304 and got == b"", "an unchanged file answers 304", str(r.status))
            r, _ = get("/sw.js")
            check((r.getheader("Cache-Control") or "").startswith("max-age="), "the worker is cached for a while")

            # Requests that are not HTTP at all.
            for raw in [b"GARBAGE\r\n\r\n", b"GET\r\n\r\n", b"GET /" + b"a" * 70000 + b" HTTP/1.1\r\n\r\n", b"\x00\xff\r\n\r\n"]:
                s = socket.create_connection(("127.0.0.1", port), timeout=10)
                s.sendall(raw)
                answer = b""
                while len(answer) < 4096:
                    chunk = s.recv(4096)
                    if not chunk:
                        break
                    answer += chunk
                s.close()
                # (A request without a version gets an HTTP/0.9 answer: the error page alone.)
                check(any(code in answer for code in (b"400", b"414", b"431")) and b"Traceback" not in answer,
                      "a malformed request %r is refused" % raw[:12], repr(answer[:60]))
            r, got = get("/index.html")
            check(r.status == 200, "the server still serves after all that")
            with open(log, encoding="utf-8") as f:
                lines = f.read().splitlines()
            check(any(l.startswith("GET /index.html ") and l.endswith(" 200 19") for l in lines),
                  "requests are logged with their status and size", lines[-1] if lines else "")
        finally:
            server.terminate()
            _, err = server.communicate(timeout=10)
        check("Traceback" not in err and err.strip() == "", "the server printed no trace", err[-500:])
    print("serve: %d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
