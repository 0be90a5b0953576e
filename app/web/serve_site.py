#!/usr/bin/env python3
"""Serves the page's folder as it is, gzip-compressed for every browser that takes it.

python3 serve_site.py FOLDER PORT [ADDRESS]   (port 0 takes a free one; the first line printed names it)

The wasm and the packed content shrink to about a fifth; each file is compressed once and kept until it
changes on disk, so a rebuilt page is served new without a restart.
"""
import gzip
import http.server
import mimetypes
import os
import sys
import threading

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream"}


class SiteHandler(http.server.BaseHTTPRequestHandler):
    folder = "."
    compressed = {}  # name -> (mtime, size, gzip bytes)
    lock = threading.Lock()

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "elements.html"
        # Only the files of the folder itself: no way up or into another folder.
        path = os.path.join(self.folder, name)
        if "/" in name or "\\" in name or name.startswith(".") or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as file:
            body = file.read()
        encoding = None
        if "gzip" in self.headers.get("Accept-Encoding", ""):
            body = self.gzipped(name, path, body)
            encoding = "gzip"
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1])
                         or mimetypes.guess_type(name)[0] or "application/octet-stream")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def gzipped(self, name, path, body):
        stat = os.stat(path)
        with self.lock:
            kept = self.compressed.get(name)
            if kept and kept[:2] == (stat.st_mtime_ns, stat.st_size):
                return kept[2]
        packed = gzip.compress(body, compresslevel=9, mtime=0)
        with self.lock:
            self.compressed[name] = (stat.st_mtime_ns, stat.st_size, packed)
        return packed

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        pass


def main():
    if len(sys.argv) not in (3, 4) or not sys.argv[2].isdigit():
        print("usage: serve_site.py FOLDER PORT [ADDRESS]", file=sys.stderr)
        return 2
    SiteHandler.folder = sys.argv[1]
    address = sys.argv[3] if len(sys.argv) == 4 else "127.0.0.1"
    server = http.server.ThreadingHTTPServer((address, int(sys.argv[2])), SiteHandler)
    print(f"serving {sys.argv[1]} on port {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
