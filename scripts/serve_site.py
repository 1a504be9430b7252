#!/usr/bin/python3
"""Serves the files of one folder (the maker's site) on 127.0.0.1, for scripts/run.sh.

Only regular files inside the folder are served: no directory listings, and no symbolic link
that leads out of the folder. The port is bound before anything else; the line
"serving on <port>" on standard output says which (with --port 0, or --fallback when the port
asked for is taken, the system picks a free one). A port that cannot be bound ends the server
with its reason on standard error and exit status 1. Requests are not logged.

usage: serve_site.py --directory <folder> --port <port> [--fallback]
"""

import argparse
import http.server
import os
import sys
import urllib.parse


class SiteFiles(http.server.SimpleHTTPRequestHandler):
    root = ""

    def send_head(self):
        path = self.file_in_site()
        if path is None:
            self.send_error(404, "File not found")
            return None
        return self.send_file(path)

    def file_in_site(self):
        """The real path of the regular file the request names, or None."""
        try:
            target = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path,
                                          errors="strict")
        except UnicodeDecodeError:
            return None
        if "\0" in target:
            return None
        candidate = os.path.realpath(os.path.join(self.root, target.lstrip("/")))
        if os.path.commonpath([candidate, self.root]) != self.root:
            return None
        return candidate if os.path.isfile(candidate) else None

    def send_file(self, path):
        try:
            handle = open(path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        size = os.fstat(handle.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(size))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return handle

    def list_directory(self, path):
        self.send_error(404, "File not found")
        return None

    def log_message(self, format, *args):
        # Requests, refused ones included, are the program's business, not the terminal's.
        pass


def bind(port, fallback):
    try:
        return http.server.ThreadingHTTPServer(("127.0.0.1", port), SiteFiles)
    except OSError as error:
        if fallback and port != 0:
            return bind(0, False)
        print(f"serve_site.py: cannot serve on 127.0.0.1:{port}: {error.strerror}",
              file=sys.stderr)
        sys.exit(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--directory", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--fallback", action="store_true",
                        help="bind a free port when the one asked for is taken")
    args = parser.parse_args()
    root = os.path.realpath(args.directory)
    if not os.path.isdir(root):
        print(f"serve_site.py: no folder {args.directory}", file=sys.stderr)
        sys.exit(1)
    SiteFiles.root = root
    server = bind(args.port, args.fallback)
    print(f"serving on {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
