#!/usr/bin/env python3
"""Stands in for the maker's web site on 127.0.0.1, reached by the program through http_proxy,
so that a program built for another host loads real pages. Each page tries every way a page has
to leave something on disk (a persistent cookie, an HTTP cache entry, and by script local
storage and IndexedDB, reported back with /report?stored=<page path>) and then, still by
script, raises alert boxes without end. Scripts must not run in the program's panes: a
picture reports /report?loaded=<page path> once the page has loaded, without any script.

usage: proxy_site.py <port file> <request log>
Writes its port to <port file> once listening and appends every request target to <request log>.
"""

import http.server
import os
import sys
import urllib.parse

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>{title}</title></head>
<body><p>{title}</p>
<img src="/report?loaded={quoted}" alt="">
<script>
const page = location.pathname;
document.cookie = "visit=" + encodeURIComponent(page) + "; max-age=31536000; path=/";
try {{ localStorage.setItem("visit", page); sessionStorage.setItem("visit", page); }} catch (e) {{}}
function report() {{ fetch("/report?stored=" + encodeURIComponent(page)); }}
try {{
  const open = indexedDB.open("tarvello-visits", 1);
  open.onupgradeneeded = () => open.result.createObjectStore("visits", {{ autoIncrement: true }});
  open.onsuccess = () => {{
    const tx = open.result.transaction("visits", "readwrite");
    tx.objectStore("visits").add({{ page: page, at: Date.now() }});
    tx.oncomplete = report;
    tx.onerror = report;
  }};
  open.onerror = report;
}} catch (e) {{ report(); }}
setTimeout(() => {{ for (;;) alert(page); }}, 500);
</script></body></html>
"""


class Site(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    log_path = ""

    def do_GET(self):
        # A proxy request names the whole address; a direct one only the path.
        target = urllib.parse.urlsplit(self.path)
        with open(self.log_path, "a", encoding="utf-8") as log:
            log.write(target.path + ("?" + target.query if target.query else "") + "\n")
        if target.path == "/report":
            self.send_response(204)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if target.path == "/favicon.ico":
            self.send_error(404)
            return
        body = PAGE.format(title=target.path,
                           quoted=urllib.parse.quote(target.path, safe="")).encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        # Cacheable on purpose: a disk cache would keep it.
        self.send_header("Cache-Control", "max-age=86400")
        self.send_header("Set-Cookie", "session=1; Max-Age=31536000; Path=/")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass


def main():
    port_file, log_path = sys.argv[1], sys.argv[2]
    Site.log_path = log_path
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
    with open(port_file + ".part", "w", encoding="utf-8") as out:
        out.write(str(server.server_address[1]))
    os.replace(port_file + ".part", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
