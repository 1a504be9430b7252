#!/usr/bin/env bash
# Installs what is missing, serves site/ on a loopback port, builds the program with that
# address as its site host and starts it. The server binds its port before the build, so the
# program is built for the port that is really served; a server that cannot start stops the
# run with its own message. TARVELLO_PORT asks for a port (and fails if it is taken); without
# it, 8765 or else any free port.
set -euo pipefail

# bash scripts/run.sh tarvello-takeoff [args...] builds and starts the list tool instead, with
# the remaining arguments (a list file to open, say); it needs no site.
program=${1:-tarvello}
case $program in
tarvello | tarvello-takeoff) shift $(($# > 0)) ;;
*) echo "usage: bash scripts/run.sh [tarvello | tarvello-takeoff [args...]]" >&2; exit 2 ;;
esac
caller=$PWD

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

if [[ $program == tarvello-takeoff ]]; then
    cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DTARVELLO_BENCHMARKS=OFF >/dev/null
    cmake --build build/run --target tarvello-takeoff
    # File names are the caller's, relative to where it was called.
    cd "$caller" && exec "$root/build/run/app/tarvello-takeoff" "$@"
fi

server_args=(--directory site)
if [[ -n "${TARVELLO_PORT:-}" ]]; then
    server_args+=(--port "$TARVELLO_PORT")
else
    server_args+=(--port 8765 --fallback)
fi
# The server's first line names its port; its errors go to the terminal.
coproc site_server { exec /usr/bin/python3 scripts/serve_site.py "${server_args[@]}"; }
server=$site_server_PID
trap 'kill "$server" 2>/dev/null || true' EXIT
line=""
read -r -t 10 line <&"${site_server[0]}" || true
if [[ "$line" != "serving on "* ]]; then
    wait "$server" 2>/dev/null || true
    echo "run.sh: the site server did not start; not building" >&2
    exit 1
fi
port=${line#serving on }
echo "Serving site/ on http://127.0.0.1:$port/"

build=build/run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTARVELLO_BENCHMARKS=OFF -DTARVELLO_SITE_SCHEME=http \
    -DTARVELLO_SITE_HOST="127.0.0.1:$port" >/dev/null
cmake --build "$build" --target tarvello
"$build/app/tarvello"
