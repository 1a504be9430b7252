#!/usr/bin/env bash
# Installs what is missing, checks the formatting of every source file against .clang-format,
# builds with warnings as errors and runs every test: the normal build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (browser tests left out), and the fuzz targets
# for a bounded time. Ends with a pass/fail summary; exits non-zero when anything failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh || { echo "setup failed"; exit 1; }

jobs=$(nproc)
test_jobs=$((jobs > 8 ? 8 : jobs))
declare -a names results
record() { names+=("$1"); results+=("$2"); }
stage() {
    local name=$1
    shift
    echo "=== $name"
    if "$@"; then record "$name" PASS; else record "$name" FAIL; fi
}

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1:suppressions=$root/tests/asan.supp
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# The C++ sources under version control (or, outside a checkout, all of them but the builds).
source_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z -- '*.cpp' '*.h'
    else
        find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
    fi
}

check_format() {
    source_files | xargs -0 clang-format --dry-run -Werror
}

build_and_test() {
    local dir=$1 label_args=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null &&
        cmake --build "$dir" -j "$jobs" &&
        ctest --test-dir "$dir" --output-on-failure -j "$test_jobs" $label_args
}

stage "format check (clang-format)" check_format
stage "build + tests" build_and_test build/release "" -DCMAKE_BUILD_TYPE=RelWithDebInfo
stage "sanitizer build + tests (ASan, UBSan; browser tests left out)" \
    build_and_test build/asan "-LE browser" -DCMAKE_BUILD_TYPE=Debug -DTARVELLO_SANITIZE=ON \
    -DTARVELLO_BENCHMARKS=OFF
if [[ -x tests/fuzz/run.sh ]]; then
    stage "fuzz targets (bounded run)" bash tests/fuzz/run.sh
fi

echo
echo "=== summary"
failed=0
for i in "${!names[@]}"; do
    printf '%-6s %s\n' "${results[$i]}" "${names[$i]}"
    [[ ${results[$i]} == PASS ]] || failed=1
done
if ((failed)); then
    echo "RESULT: FAIL"
    exit 1
fi
echo "RESULT: PASS"
