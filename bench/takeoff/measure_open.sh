#!/usr/bin/env bash
# Opening a long list, as whole processes under Xvfb, side by side in one run:
#   open     tarvello-takeoff LIST.csv, from process start to the window's last pixel change (its
#            first lines and 合计 drawn; the window then stayed unchanged for 1.5 s)
#   batch    tarvello-takeoff --export OUT.csv LIST.csv, from process start to its exit
#   empty    tarvello-takeoff with an empty list, from process start to its last pixel change
# and the goal open <= 1.5 x (batch + empty). Memory: the peak resident memory of open above
# that of empty, against the file's size. LIST.csv is what the program itself saves, made from
# a generated list (generate_list.py: every shape, grade, price, seeded) by the batch command.
# Every run starts with a fresh home and XDG folders.
# usage: bench/takeoff/measure_open.sh <build-dir> [runs=10] [lines=100000]
#   (builds nothing; build first:
#    cmake --build <build-dir> --target tarvello-takeoff tarvello_whole_program_probe)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [[ "${1:-}" != --inside ]]; then
    build=$(cd "${1:?usage: measure_open.sh <build-dir> [runs] [lines]}" && pwd)
    # A session bus keeps libdbus from autolaunching one; no window manager and no
    # accessibility bus: the program starts as on a quiet desktop session.
    exec dbus-run-session -- "$root/tests/xvfb-run.sh" -- "$0" --inside "$build" "${2:-10}" \
        "${3:-100000}"
fi
build=$2
runs=$3
lines=$4

probe=$build/bench/startup/tarvello_whole_program_probe
program=$build/app/tarvello-takeoff
for f in "$probe" "$program"; do
    [[ -x "$f" ]] || { echo "missing $f: build it first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/generate_list.py" "$lines" "$work/typed.csv"
if ! "$program" --export "$work/list.csv" "$work/typed.csv" 2>"$work/convert.log"; then
    echo "the generated list does not convert:" >&2
    head -n 20 "$work/convert.log" >&2
    exit 1
fi
size=$(stat -c %s "$work/list.csv")

fresh_home() { # name -> a new home with its XDG folders, printed as env assignments
    local home=$work/home-$1-$RANDOM$RANDOM
    mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
    echo "HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share" \
        "XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state" \
        "XDG_RUNTIME_DIR=$home/runtime"
}

run_one() { # name run -> one line appended to $work/<name>
    local name=$1 run=$2 out start end
    # shellcheck disable=SC2046  # the assignments split into words on purpose
    local -a environment=(env -u LC_ALL -u LC_NUMERIC LANG=C.UTF-8 $(fresh_home "$name"))
    case $name in
    open | empty)
        local -a arguments=()
        [[ $name == open ]] && arguments=("$work/list.csv")
        if ! out=$("${environment[@]}" "$probe" --page --size any --frame "$work/$name.ppm" -- \
            "$program" "${arguments[@]}" 2>>"$work/stderr.log"); then
            echo "run $run of $name failed:" >&2
            tail -n 20 "$work/stderr.log" >&2
            exit 1
        fi
        ;;
    batch)
        rm -f "$work/out.csv"
        start=$EPOCHREALTIME
        "${environment[@]}" "$program" --export "$work/out.csv" "$work/list.csv" \
            2>>"$work/stderr.log"
        end=$EPOCHREALTIME
        out="batch_ms $(/usr/bin/python3 -c "print(f'{($end - $start) * 1000:.1f}')")"
        ;;
    esac
    echo "$run $out" >>"$work/$name"
}

names=(open batch empty)
echo "list: $lines lines, $((size / 1024)) KiB as the program saves it;" \
    "$runs runs each, interleaved"
for name in "${names[@]}"; do run_one "$name" warm-up; done # file cache warm for everyone
for ((i = 1; i <= runs; i++)); do
    for name in "${names[@]}"; do run_one "$name" "$i"; done
done
if ! cmp -s "$work/out.csv" "$work/list.csv"; then
    echo "note: the batch conversion of the saved list is not the same file again" >&2
fi

/usr/bin/python3 - "$work" "$size" <<'EOF'
import statistics, sys
work, size = sys.argv[1], int(sys.argv[2])

def rows(name):
    for line in open(f"{work}/{name}"):
        part = line.split()
        if part[0] != "warm-up":
            # Every figure but the final frame's hash.
            yield {key: float(value) for key, value in zip(part[1::2], part[2::2])
                   if key != "frame"}

def median(name, key):
    values = [r[key] for r in rows(name) if r[key] >= 0]
    return statistics.median(values) if values else float("nan")

unsettled = {n: sum(1 for r in rows(n) if r["settled_ms"] < 0) for n in ("open", "empty")}
open_ms, empty_ms = median("open", "settled_ms"), median("empty", "settled_ms")
batch_ms = median("batch", "batch_ms")
open_kib, empty_kib = median("open", "peak_rss_kib"), median("empty", "peak_rss_kib")
print(f"\n{'what':46} {'mapped ms':>10} {'drawn ms':>10} {'memory MiB':>11}   (medians)")
print(f"{'open the list from the command line':46} {median('open', 'mapped_ms'):10.1f} "
      f"{open_ms:10.1f} {open_kib / 1024:11.1f}")
print(f"{'batch conversion of the list (to its exit)':46} {'':10} {batch_ms:10.1f}")
print(f"{'start with an empty list':46} {median('empty', 'mapped_ms'):10.1f} "
      f"{empty_ms:10.1f} {empty_kib / 1024:11.1f}")
for name, count in unsettled.items():
    if count:
        print(f"note: {count} runs of {name} never settled")
ratio = open_ms / (batch_ms + empty_ms)
above = (open_kib - empty_kib) * 1024
print(f"\nopen / (batch + empty): {ratio:.2f} (goal <= 1.5: {'met' if ratio <= 1.5 else 'MISSED'})")
print(f"memory above an empty window: {above / 2**20:.1f} MiB = {above / size:.2f} x the file's "
      f"{size / 2**20:.1f} MiB (goal <= 3: {'met' if above <= 3 * size else 'MISSED'})")
EOF
if [[ -n "${TARVELLO_MEASURE_FRAMES:-}" ]]; then
    mkdir -p "$TARVELLO_MEASURE_FRAMES"
    for f in "$work"/*.ppm; do
        convert "$f" "$TARVELLO_MEASURE_FRAMES/takeoff-$(basename "${f%.ppm}").png"
    done
    echo "last frames: $TARVELLO_MEASURE_FRAMES"
fi
