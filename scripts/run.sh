#!/usr/bin/env bash
# Installs what is missing, builds the program with a loopback copy of the maker's site as its
# site host, serves site/ there and starts the program.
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

port=${TARVELLO_PORT:-8765}
port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
if ! port_free "$port"; then
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
fi

build=build/run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTARVELLO_BENCHMARKS=OFF -DTARVELLO_SITE_HOST="127.0.0.1:$port" >/dev/null
cmake --build "$build" --target tarvello

python3 -m http.server --bind 127.0.0.1 --directory site "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
"$build/app/tarvello"
