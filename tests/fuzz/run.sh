#!/usr/bin/env bash
# Builds the libFuzzer targets with clang straight from the core sources (the core needs no Qt)
# and runs each for a bounded time under AddressSanitizer and UBSan. Fails on any crash,
# sanitizer report, leak or hang.
#
#   bash tests/fuzz/run.sh                 25 s per target (what scripts/test.sh runs)
#   bash tests/fuzz/run.sh --long          30 min per target, an hour in all
#   FUZZ_SECONDS=600 bash tests/fuzz/run.sh    any other time per target
#
# The committed corpus under tests/fuzz/corpus/<target>/ is copied to a temporary directory
# first, so a run never changes it. The fuzzers run inside build/fuzz/; any finding (crash-*,
# leak-*, timeout-*, slow-unit-*) is written to build/fuzz/artifacts/<target>/ and can be
# replayed with: build/fuzz/<target> build/fuzz/artifacts/<target>/<file>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

seconds=${FUZZ_SECONDS:-25}
if [[ ${1:-} == --long ]]; then
    seconds=${FUZZ_SECONDS:-1800}
elif [[ $# -gt 0 ]]; then
    echo "usage: $0 [--long]" >&2
    exit 2
fi

targets=(fuzz_numberformat fuzz_weightengine fuzz_listfilereader)
out=build/fuzz
mkdir -p "$out"
cxx=${FUZZ_CXX:-clang++}
flags=(-std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer -ffp-contract=off -Wall -Wextra -Werror -I core)

echo "building ${targets[*]} with $cxx"
pids=()
for target in "${targets[@]}"; do
    "$cxx" "${flags[@]}" core/*.cpp "tests/fuzz/$target.cpp" -o "$out/$target" -lcsv &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || { echo "fuzz build failed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

failed=0
for target in "${targets[@]}"; do
    corpus=$work/$target
    artifacts=$root/$out/artifacts/$target
    log=$root/$out/$target.log
    mkdir -p "$corpus" "$artifacts"
    cp tests/fuzz/corpus/$target/* "$corpus/"
    echo "=== $target: ${seconds}s, corpus of $(ls "$corpus" | wc -l) inputs"
    if (cd "$out" && "./$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
        -max_len=1024 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" \
        >"$log" 2>&1); then
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
        echo "PASS $target"
    else
        tail -n 60 "$log"
        echo "FAIL $target (log: $log, findings: $artifacts)"
        failed=1
    fi
done
exit "$failed"
