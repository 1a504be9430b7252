#!/usr/bin/env bash
# Whole-program start-up figures, measured from outside under Xvfb in one run, next to yardsticks
# of the same window size: the program against a bare QWebEngineView window loading the same
# start page from the same local server, and a bare Qt window (browser engine linked, and not).
#   mapped   ms from process start to the window being mapped
#   page     ms from process start to the window's last pixel change (the start page drawn; the
#            window then stayed unchanged for 1.5 s)
#   memory   peak of the summed resident memory (VmRSS) of the process and all its children,
#            sampled every 20 ms (shared pages count once per process, alike for all)
# usage: bench/startup/measure.sh <build-dir> [runs=10]     (builds nothing; build first:
#   cmake --build <build-dir> --target tarvello tarvello_bare_browser
#         tarvello_whole_program_probe tarvello_bare_engine_window tarvello_bare_window)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

if [[ "${1:-}" != --inside ]]; then
    build=$(cd "${1:?usage: measure.sh <build-dir> [runs]}" && pwd)
    runs=${2:-10}
    # A session bus keeps libdbus from autolaunching one; no accessibility bus, no window
    # manager: the programs start as on a quiet desktop session.
    exec dbus-run-session -- "$root/tests/xvfb-run.sh" -- "$0" --inside "$build" "$runs"
fi
build=$2
runs=$3

probe=$build/bench/startup/tarvello_whole_program_probe
program=$build/app/tarvello
bare_browser=$build/bench/startup/tarvello_bare_browser
bare_engine_window=$build/bench/startup/tarvello_bare_engine_window
bare_window=$build/bench/startup/tarvello_bare_window
for f in "$probe" "$program" "$bare_browser" "$bare_engine_window"; do
    [[ -x "$f" ]] || { echo "missing $f: build it first" >&2; exit 1; }
done

work=$(mktemp -d)
server_pid=""
trap '[[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT

# The site host the program was built with; the same page is served to every browser.
site_host=$(sed -n 's/^TARVELLO_SITE_HOST:STRING=//p' "$build/CMakeCache.txt")
host=${site_host%%:*}
port=""
if [[ "$host" == 127.0.0.1 || "$host" == localhost ]] && [[ "$site_host" == *:* ]]; then
    port=${site_host##*:}
    flags=""
else
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    # The build's host is not local: Chromium's own host rule sends it to the local server,
    # for the program and the bare browser alike.
    flags="\"--host-resolver-rules=MAP $host 127.0.0.1:$port\""
fi
start_page="http://$site_host/qzr/index.htm"
python3 -u -m http.server --bind 127.0.0.1 --directory "$root/site" "$port" >"$work/http.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.05
done

# The program makes its own engine settings; the yardsticks run with Qt's defaults, and the
# bare browser a second time with the program's software rendering, for a like-for-like look.
sandbox=()
[[ $(id -u) -eq 0 ]] && sandbox=(QTWEBENGINE_DISABLE_SANDBOX=1)
software=(QT_XCB_GL_INTEGRATION=none QT_QUICK_BACKEND=software)
names=(tarvello bare_browser bare_browser_sw bare_engine_window bare_engine_window_sw bare_window)
run_one() { # name run -> one probe line appended to $work/<name>
    local name=$1 run=$2 out
    local -a command=(env -u QT_XCB_GL_INTEGRATION -u QT_QUICK_BACKEND
        -u QTWEBENGINE_CHROMIUM_FLAGS "HOME=$work/home")
    [[ -n "$flags" ]] && command+=("QTWEBENGINE_CHROMIUM_FLAGS=$flags")
    case $name in
    bare_browser | bare_browser_sw) command+=("${sandbox[@]}") ;;
    esac
    case $name in
    *_sw) command+=("${software[@]}") ;;
    esac
    command+=("$probe")
    case $name in
    tarvello) command+=(--page --frame "$work/$name.ppm" -- "$program") ;;
    bare_browser*) command+=(--page --frame "$work/$name.ppm" -- "$bare_browser" "$start_page") ;;
    bare_engine_window*) command+=(-- "$bare_engine_window") ;;
    bare_window) command+=(-- "$bare_window") ;;
    esac
    # The programs' own messages go to a log, out of the table.
    if ! out=$("${command[@]}" 2>>"$work/stderr.log"); then
        echo "run $run of $name failed:" >&2
        tail -n 20 "$work/stderr.log" >&2
        exit 1
    fi
    echo "$run $out" >>"$work/$name"
}

[[ -x "$bare_window" ]] || names=("${names[@]:0:5}")
mkdir -p "$work/home"
echo "start page: $start_page (served from site/ on 127.0.0.1:$port); $runs runs each, interleaved"
for name in "${names[@]}"; do run_one "$name" warm-up; done # file cache warm for everyone
for ((i = 1; i <= runs; i++)); do
    for name in "${names[@]}"; do run_one "$name" "$i"; done
done

pages=$(grep -c '"GET /qzr/index.htm HTTP/1.1" 200' "$work/http.log" || true)
python3 - "$work" "$runs" "$pages" "${names[@]}" <<'EOF'
import statistics, sys
work, runs, pages, names = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
label = {"tarvello": "tarvello", "bare_browser": "bare QWebEngineView window",
         "bare_browser_sw": "  same, software rendering",
         "bare_engine_window": "bare Qt window, engine linked",
         "bare_engine_window_sw": "  same, software rendering",
         "bare_window": "bare Qt window, no engine"}
figures, frames = {}, {}
for name in names:
    rows = []
    for line in open(f"{work}/{name}"):
        part = line.split()
        if part[0] == "warm-up":
            continue
        rows.append((float(part[2]), float(part[4]), int(part[6]) / 1024, part[8]))
    frames[name] = {r[3] for r in rows}
    med = lambda i: statistics.median(r[i] for r in rows if r[i] >= 0) \
        if any(r[i] >= 0 for r in rows) else float("nan")
    figures[name] = (med(0), med(1), med(2), sum(1 for r in rows if r[1] < 0))
print(f"\n{'program':32} {'mapped ms':>10} {'page ms':>10} {'memory MiB':>11}   (medians)")
for name in names:
    m, p, mem, unsettled = figures[name]
    page = f"{p:10.1f}" if name.startswith(("tarvello", "bare_browser")) else f"{'':10}"
    note = f"  ({unsettled} runs never settled)" if unsettled and page.strip() else ""
    print(f"{label[name]:32} {m:10.1f} {page} {mem:11.1f}{note}")
t, b, s, w = (figures[n] for n in ("tarvello", "bare_browser", "bare_browser_sw",
                                   "bare_engine_window"))
def verdict(ratio, goal):
    return f"{ratio:.2f} (goal <= {goal}: {'met' if ratio <= goal else 'MISSED'})"
print()
print(f"window mapped, tarvello / bare Qt window (engine linked): {verdict(t[0] / w[0], 1.5)}")
print(f"page finished, tarvello / bare browser:                   {verdict(t[1] / b[1], 1.1)}")
print(f"memory peak,   tarvello / bare browser:                   {verdict(t[2] / b[2], 1.15)}")
ws = figures.get("bare_engine_window_sw")
print(f"  like for like, against the yardsticks with the program's software rendering: "
      f"mapped {t[0] / ws[0]:.2f}, page {t[1] / s[1]:.2f}, memory {t[2] / s[2]:.2f}")
expected = 3 * (runs + 1)
print(f"\nstart page requests served: {pages} (expected {expected})")
for name in ("tarvello", "bare_browser", "bare_browser_sw"):
    if len(frames[name]) != 1:
        print(f"note: {label[name].strip()} settled on {len(frames[name])} different final frames")
if pages != expected:
    sys.exit("some runs did not load the start page")
EOF
if [[ -n "${TARVELLO_MEASURE_FRAMES:-}" ]]; then
    mkdir -p "$TARVELLO_MEASURE_FRAMES"
    for f in "$work"/*.ppm; do convert "$f" "$TARVELLO_MEASURE_FRAMES/$(basename "${f%.ppm}").png"; done
    echo "last frames: $TARVELLO_MEASURE_FRAMES"
fi
