#!/usr/bin/env bash
# Photographs the list tool's window for the README: a small sample list (docs/screenshots/
# sample-list.csv) opened from the command line under Xvfb with a window manager, a fresh home,
# the window with the frame the window manager gives it.
# usage: docs/screenshots/take_takeoff.sh <build-dir> [out.png]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [[ "${1:-}" != --inside ]]; then
    build=$(cd "${1:?usage: take_takeoff.sh <build-dir> [out.png]}" && pwd)
    out=$(realpath -m "${2:-$here/takeoff.png}")
    # A screen wide enough for every column of the list.
    TARVELLO_XVFB_SCREEN=1600x900x24 exec dbus-run-session -- "$root/tests/xvfb-run.sh" --wm -- \
        "$0" --inside "$build" "$out"
fi
build=$2
out=$3

home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
cp "$here/sample-list.csv" "$home/报价-华东机械.csv"
env -u LC_ALL -u LC_NUMERIC LANG=C.UTF-8 HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    "$build/app/tarvello-takeoff" "$home/报价-华东机械.csv" &
pid=$!
window=""
for _ in $(seq 200); do
    window=$(xdotool search --pid "$pid" --onlyvisible --name 'Tarvello 重量清单' 2>/dev/null |
        head -n 1) && [[ -n "$window" ]] && break
    sleep 0.05
done
[[ -n "$window" ]] || { echo "the window did not show" >&2; exit 1; }
xdotool windowsize "$window" 1500 520
sleep 1.5 # laid out and drawn at the new size
# The window manager's frame, title bar included, is the client window's parent.
frame=$(xwininfo -tree -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
import -silent -window "$frame" "$out"
echo "screenshot: $out"
