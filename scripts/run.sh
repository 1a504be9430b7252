#!/usr/bin/env bash
# Installs what is missing, builds the program with a loopback copy of the maker's site as its
# site host, serves site/ there and starts the program. With the list tool's name it builds and
# starts that instead, passing on any further arguments (a list file to open, say).
# usage: run.sh [tarvello | tarvello-takeoff [args...]]
set -euo pipefail
program=${1:-tarvello}
case $program in
tarvello | tarvello-takeoff) shift $(($# > 0)) ;;
*) echo "usage: bash scripts/run.sh [tarvello | tarvello-takeoff [args...]]" >&2; exit 2 ;;
esac
caller=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

port=${TARVELLO_PORT:-8765}
port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
if ! port_free "$port"; then
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
fi

build=build/run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTARVELLO_BENCHMARKS=OFF -DTARVELLO_SITE_HOST="127.0.0.1:$port" >/dev/null
cmake --build "$build" --target "$program"
# The list tool needs no site; file names are the caller's, relative to where it was called.
[[ $program == tarvello-takeoff ]] && cd "$caller" && exec "$root/$build/app/tarvello-takeoff" "$@"

python3 -m http.server --bind 127.0.0.1 --directory site "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
"$build/app/tarvello"
