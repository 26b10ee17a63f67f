#!/usr/bin/env python3
# Serves the browser build on 127.0.0.1: serve.py FOLDER PORT [--isolated]
# .wasm goes out as application/wasm (so the browser compiles it while it downloads) and nothing is
# cached, so a rebuild is what the next reload gets. --isolated adds the cross-origin isolation
# headers a threaded build would need; the game's build has no threads and does without them.
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    isolated = False
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    Handler.isolated = "--isolated" in sys.argv[3:]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"RigRun on http://127.0.0.1:{port}/rigrun.html (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
