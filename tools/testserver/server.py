#!/usr/bin/env python3
"""A small HTTPS file server on the loopback interface: the local content server of the course
in development, and the server the tests talk to.

  server.py --root DIR --cert server.pem --key server.key [--port N] [--faults]
            [--rate BYTES_PER_SECOND] [--exit-with-parent] [--lifetime SECONDS] [--verbose]

Serves the files below DIR (GET and HEAD only). Port 0 picks a free port. The first line on
standard output is "listening on https://127.0.0.1:PORT/". With --rate, each answer's body is
sent at about that many bytes a second (as over a real connection); without it, at once.

With --faults, paths under /_fault/MODE/ misbehave on purpose (REST is a path below DIR):
  /_fault/status404/...    404 with an HTML body
  /_fault/status500/...    500 with an HTML body
  /_fault/truncate/REST    announces REST's full length, sends half, closes
  /_fault/nolength/REST    REST without a Content-Length, the end marked by closing
  /_fault/garbage/...      200 with 4096 bytes of noise
  /_fault/stall/...        headers and 16 bytes, then nothing (the connection stays open)
  /_fault/silent/...       reads the request, answers nothing
  /_fault/slow/REST        REST in 16 KiB pieces, 20 ms apart
  /_fault/trickle/REST     REST's length announced, then one byte every 0.2 s (never stalls)
"""
import argparse
import http.server
import os
import posixpath
import random
import socket
import ssl
import sys
import threading
import time
import urllib.parse

STALL_SECONDS = 120


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "QuorvelTestServer/1"

    def setup(self):
        # The TLS handshake runs here, on the connection's own thread, so one client stuck in
        # it (or failing it) never holds up the others.
        self.request.settimeout(STALL_SECONDS + 30)
        self.request = self.server.tls.wrap_socket(self.request, server_side=True)
        super().setup()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

    def local_file(self, rel):
        rel = posixpath.normpath("/" + urllib.parse.unquote(rel)).lstrip("/")
        path = os.path.join(self.server.root, rel)
        return path if os.path.isfile(path) else None

    def send_page(self, code, text):
        body = ("<html><body><h1>%d</h1><p>%s</p></body></html>" % (code, text)).encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if self.server.faults and path.startswith("/_fault/"):
            mode, _, rest = path[len("/_fault/"):].partition("/")
            return self.fault(mode, rest)
        f = self.local_file(path)
        if not f:
            return self.send_page(404, "Not found")
        with open(f, "rb") as fh:
            data = fh.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.send_body(data)

    def send_body(self, data):
        rate = self.server.rate
        if rate <= 0:
            self.wfile.write(data)
            return
        # Twenty pieces a second, each sent when the rate allows it.
        piece = max(1024, int(rate) // 20)
        start = time.monotonic()
        for i in range(0, len(data), piece):
            self.wfile.write(data[i : i + piece])
            self.wfile.flush()
            ahead = start + (i + piece) / rate - time.monotonic()
            if ahead > 0:
                time.sleep(ahead)

    def fault(self, mode, rest):
        if mode == "status404":
            return self.send_page(404, "No such unit")
        if mode == "status500":
            return self.send_page(500, "Broken")
        if mode == "garbage":
            data = random.Random(7).randbytes(4096)
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            return
        if mode == "stall":
            self.send_response(200)
            self.send_header("Content-Length", "1000000")
            self.end_headers()
            self.wfile.write(b"x" * 16)
            self.wfile.flush()
            self.hold()
            return
        if mode == "silent":
            self.hold()
            return
        f = self.local_file(rest)
        if not f:
            return self.send_page(404, "Not found")
        with open(f, "rb") as fh:
            data = fh.read()
        if mode == "truncate":
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if mode == "nolength":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(data)
            self.close_connection = True
            return
        if mode == "slow":
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            for i in range(0, len(data), 16384):
                self.wfile.write(data[i : i + 16384])
                self.wfile.flush()
                time.sleep(0.02)
            return
        if mode == "trickle":
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            end = time.monotonic() + STALL_SECONDS
            for i in range(len(data)):
                if time.monotonic() > end or self.server.stopping.is_set():
                    break
                try:
                    self.wfile.write(data[i : i + 1])
                    self.wfile.flush()
                except (OSError, ssl.SSLError):
                    break
                time.sleep(0.2)
            self.close_connection = True
            return
        return self.send_page(404, "Unknown fault")

    def hold(self):
        # Until the client gives up (or the server ends); bounded either way.
        self.request.settimeout(0.2)
        end = time.monotonic() + STALL_SECONDS
        while time.monotonic() < end and not self.server.stopping.is_set():
            try:
                if not self.request.recv(1):
                    break
            except socket.timeout:
                continue
            except (OSError, ssl.SSLError):
                break
        self.close_connection = True


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # Failed handshakes and clients that hang up are part of the tests; keep quiet.
        if self.verbose:
            super().handle_error(request, client_address)


def main():
    ap = argparse.ArgumentParser(description="Loopback HTTPS file server")
    ap.add_argument("--root", required=True)
    ap.add_argument("--cert", required=True)
    ap.add_argument("--key", required=True)
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8443)
    ap.add_argument("--faults", action="store_true")
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--rate", type=float, default=0,
                    help="send bodies at about this many bytes a second (0: as fast as possible)")
    ap.add_argument("--exit-with-parent", action="store_true",
                    help="stop when the process that started this one ends (tests)")
    ap.add_argument("--lifetime", type=float, default=0,
                    help="stop after this many seconds (0: run until stopped)")
    a = ap.parse_args()
    if a.host not in ("127.0.0.1", "localhost", "::1"):
        sys.exit("this server only listens on the loopback interface")

    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(a.cert, a.key)
    srv = Server((a.host, a.port), Handler)
    srv.tls = tls
    srv.root = os.path.abspath(a.root)
    srv.faults = a.faults
    srv.verbose = a.verbose
    srv.rate = a.rate
    srv.stopping = threading.Event()
    if a.exit_with_parent or a.lifetime > 0:
        # A test that dies without stopping its server must not leave it behind.
        parent = os.getppid()
        end = time.monotonic() + a.lifetime if a.lifetime > 0 else None

        def watch():
            while not srv.stopping.is_set():
                if (a.exit_with_parent and os.getppid() != parent) or (end and time.monotonic() > end):
                    srv.stopping.set()
                    srv.shutdown()
                    return
                time.sleep(0.2)

        threading.Thread(target=watch, daemon=True).start()
    print("listening on https://%s:%d/" % (a.host, srv.server_address[1]), flush=True)
    try:
        srv.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        srv.stopping.set()
        srv.server_close()


if __name__ == "__main__":
    main()
