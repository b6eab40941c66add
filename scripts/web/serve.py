#!/usr/bin/env python3
"""Serves the web game (build-web/) on one address: gzip to browsers that take it, the WebAssembly
type for .wasm, and no caching, so a rebuilt game is what the next reload gets.

    python3 scripts/web/serve.py [--bind 127.0.0.1] [--port 8080] [--dir build-web]
"""
import argparse
import gzip
import http.server
import os
import socket
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


def make_handler(folder):
    class Handler(http.server.BaseHTTPRequestHandler):
        compressed = {}

        def log_message(self, fmt, *args):  # one quiet line a request
            if os.environ.get("SINKHOLE_SERVE_LOG"):
                sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

        def do_GET(self):
            path = self.path.split("?", 1)[0].split("#", 1)[0]
            if path == "/":
                path = "/index.html"
            name = os.path.basename(path)
            # Only the page's own files, by name: nothing outside the folder can be asked for.
            if path != "/" + name or name.startswith(".") or not os.path.isfile(os.path.join(folder, name)):
                self.send_error(404)
                return
            full = os.path.join(folder, name)
            with open(full, "rb") as f:
                body = f.read()
            gz = "gzip" in self.headers.get("Accept-Encoding", "")
            if gz:
                stamp = (full, os.path.getmtime(full))
                if stamp not in self.compressed:
                    self.compressed[stamp] = gzip.compress(body, 6)
                body = self.compressed[stamp]
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
            if gz:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            # A page of its own origin alone: the browser then gives it its finer clock.
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.end_headers()
            self.wfile.write(body)

    return Handler


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serve the web game.")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default=os.path.join(here, "..", "..", "build-web"))
    args = parser.parse_args()
    folder = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit("sinkhole: no web build in %s (run bash scripts/web.sh)" % folder)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), make_handler(folder))
    port = server.server_address[1]
    if args.bind in ("127.0.0.1", "::1", "localhost"):
        print("Sinkhole is served at http://localhost:%d/ (Ctrl+C stops it)" % port, flush=True)
    else:
        host = args.bind
        if host in ("0.0.0.0", "::"):
            try:
                host = socket.gethostbyname(socket.gethostname())
            except OSError:
                host = "<this machine's address>"
        print("Sinkhole is served at http://%s:%d/ (open it on a phone on the same network; Ctrl+C stops it)"
              % (host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
