#!/usr/bin/python3
"""The run command's site server (scripts/serve_site.py) on a folder with files, a subfolder
and symbolic links into and out of it: it serves the files, lists no folder, follows no link
out of the folder, names the port it bound, and fails with its reason on a port that is taken
(or binds another with --fallback).

usage: serve_site_test.py <serve_site.py>
"""

import os
import socket
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)


def start(server, folder, *args):
    process = subprocess.Popen([sys.executable, server, "--directory", folder, *args],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    return process, process.stdout.readline().strip()


def status(port, path):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}{path}", timeout=10) as answer:
            return answer.status, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, b""


def main():
    server = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        site = os.path.join(work, "site")
        os.makedirs(os.path.join(site, "qzr"))
        with open(os.path.join(site, "qzr", "index.htm"), "w", encoding="utf-8") as page:
            page.write("<title>起始页</title>")
        secret = os.path.join(work, "secret.txt")
        with open(secret, "w", encoding="utf-8") as outside:
            outside.write("outside the site")
        os.symlink(secret, os.path.join(site, "qzr", "out.htm"))
        os.symlink(work, os.path.join(site, "up"))
        os.symlink("index.htm", os.path.join(site, "qzr", "same.htm"))

        process, line = start(server, site, "--port", "0")
        try:
            check(line.startswith("serving on "), f"first line {line!r}")
            port = int(line.rsplit(" ", 1)[-1])
            code, body = status(port, "/qzr/index.htm")
            check(code == 200 and "起始页".encode() in body, f"/qzr/index.htm gave {code}")
            check(status(port, "/qzr/same.htm")[0] == 200, "a link within the site is served")
            for path in ("/", "/qzr/", "/qzr", "/qzr/out.htm", "/up/secret.txt",
                         "/../secret.txt", "/%2e%2e/secret.txt", "/qzr/%2e%2e/%2e%2e/secret.txt",
                         "/qzr/missing.htm", "/%ff"):
                code, body = status(port, path)
                check(code == 404 and b"outside the site" not in body, f"{path} gave {code}")

            # The port is taken now: a second server says so and ends, or binds another.
            taken, _ = start(server, site, "--port", str(port))
            errors = taken.stderr.read()
            check(taken.wait(10) == 1, "a taken port ends the server with status 1")
            check(f"127.0.0.1:{port}" in errors and "in use" in errors,
                  f"the reason is given: {errors!r}")
            other, line = start(server, site, "--port", str(port), "--fallback")
            check(line.startswith("serving on ") and line != f"serving on {port}",
                  f"--fallback binds another port: {line!r}")
            other.kill()
            other.wait()
        finally:
            process.kill()
            process.wait()
    print(f"{len(failures)} failure(s)" if failures else "site server serves the site only")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
