#!/usr/bin/env python3
"""A signature mirror on 127.0.0.1 that fails in one chosen way.

Usage: signature_mirror.py MODE PORT_FILE
MODE: 404 | 429 | garbage | cut. The chosen port is written to PORT_FILE
once the server listens; it serves until killed.
"""
import http.server
import os
import sys

MODE = sys.argv[1]


class Mirror(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, body):
        if MODE == "404":
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif MODE == "429":
            self.send_response(429)
            self.send_header("Retry-After", "3600")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif MODE == "garbage":
            data = b"\xff\xfe not a signature database \x00" * 64
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Last-Modified", "Fri, 18 Dec 2026 00:00:00 GMT")
            self.end_headers()
            if body:
                self.wfile.write(data)
        else:  # cut: promise a body, send a little, close
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.send_header("Last-Modified", "Fri, 18 Dec 2026 00:00:00 GMT")
            self.end_headers()
            if body:
                self.wfile.write(b"ClamAV-VDB:")
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


server = http.server.HTTPServer(("127.0.0.1", 0), Mirror)
tmp = sys.argv[2] + ".part"
with open(tmp, "w") as f:
    f.write(str(server.server_address[1]))
os.rename(tmp, sys.argv[2])
server.serve_forever()
