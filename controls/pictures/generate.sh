#!/usr/bin/env bash
# Rebuilds the control pictures and the programs' icons in this folder from generate_pictures.cpp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
g++ -std=c++17 -O1 -fPIC -o "$build/generate_pictures" "$here/generate_pictures.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$build/generate_pictures" "$here"
