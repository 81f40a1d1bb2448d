"""Serves a directory on 127.0.0.1 until interrupted, and says where:
"The page: http://127.0.0.1:PORT/" on standard output once it listens.
Port 0 takes a free one, which the line then names (the browser tests
start it so).  Run by scripts/web with Debian's /usr/bin/python3.

usage: web_server.py DIRECTORY PORT
"""

import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers run ES modules only when served as JavaScript, whatever the
    # machine's mime.types says; the wasm type lets them compile as it
    # arrives.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".wasm": "application/wasm",
    }

    def log_message(self, format, *args):
        """Requests stay quiet: the console is for the address."""


def main():
    directory, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(PageHandler, directory=directory)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        sys.exit(f"web_server.py: cannot serve on 127.0.0.1 port {port}: {error.strerror}")
    print(f"The page: http://127.0.0.1:{server.server_address[1]}/",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
