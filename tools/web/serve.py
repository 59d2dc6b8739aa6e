#!/usr/bin/env python3
"""Serves the browser build's folder on the loopback address, as a phone's browser should get it:
the brotli or gzip copy of a file when the browser takes one (with Content-Encoding and Vary),
each file with its own type (WebAssembly as application/wasm, which streaming compilation
needs), and "no-cache" so a browser always asks whether a file changed (the names carry no
version; the service worker keeps the offline copy). Only files inside the folder are served.

    serve.py FOLDER [--port 8080] [--bind 127.0.0.1]
"""
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/manifest+json',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
}
# Best first: what the browser accepts and the folder has.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted_encodings(header):
    accepted = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        if params.strip().replace(' ', '') in ('q=0', 'q=0.0', 'q=0.00', 'q=0.000'):
            continue
        accepted.add(name.strip().lower())
    return accepted


class SiteHandler(http.server.BaseHTTPRequestHandler):
    root = ''
    server_version = 'TolvaneServe'

    def do_GET(self):
        self.respond(with_body=True)

    def do_HEAD(self):
        self.respond(with_body=False)

    def resolve(self):
        """The file the request names inside the folder, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if '\0' in path:
            return None
        if path.endswith('/'):
            path += 'index.html'
        full = os.path.realpath(os.path.join(self.root, path.lstrip('/')))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None
        return full

    def respond(self, with_body):
        path = self.resolve()
        extension = os.path.splitext(path)[1] if path else ''
        if path is None or extension not in TYPES:
            self.send_error(404)
            return
        send, encoding = path, None
        accepted = accepted_encodings(self.headers.get('Accept-Encoding'))
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                send, encoding = path + suffix, name
                break
        try:
            with open(send, 'rb') as f:
                body = f.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header('Content-Type', TYPES[extension])
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.send_header('Last-Modified', email.utils.formatdate(os.path.getmtime(path), usegmt=True))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, format, *args):
        sys.stderr.write('serve: ' + (format % args) + '\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--bind', default='127.0.0.1')
    options = parser.parse_args()
    root = os.path.realpath(options.folder)
    if not os.path.isfile(os.path.join(root, 'index.html')):
        sys.exit(f'serve: {root} has no index.html (make web)')
    SiteHandler.root = root
    server = http.server.ThreadingHTTPServer((options.bind, options.port), SiteHandler)
    print(f'Serving {root} on http://{options.bind}:{server.server_address[1]}/ (Ctrl-C stops it)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
