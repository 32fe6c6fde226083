#!/usr/bin/env bash
# A short libFuzzer run for CI: builds the fuzz targets with clang (coverage, AddressSanitizer
# and UndefinedBehaviorSanitizer) in build/fuzz and runs each over its seed corpus in fuzz/corpus
# for FUZZ_SECONDS (default 20). Fails when a target does not build or finds a crash, a sanitizer
# report, a leak or a broken check; the input that did it is left in build/fuzz/artifacts/.
# New inputs found on the way go to build/fuzz/corpus/, never into the repository's corpus.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${FUZZ_SECONDS:-20}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
build=build/fuzz
targets=(driver_command_fuzz preferences_fuzz app_config_fuzz)

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz-smoke: clang++ is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
fi

if [[ ! -f $build/CMakeCache.txt ]]; then
    # -O1 makes a driver run about four times faster than -O0, with sanitizer reports as exact.
    CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DVARNOLET_FUZZ=ON \
        -DVARNOLET_WINDOW=OFF -DVARNOLET_TESTS=OFF -DVARNOLET_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
mkdir -p "$build/artifacts"
# The targets run side by side; each run's exit status is collected before any is judged.
pids=()
for target in "${targets[@]}"; do
    # The first folder collects what the run adds; the seed corpus is only read.
    mkdir -p "$build/corpus/$target"
    echo "== $target: ${seconds} s over fuzz/corpus/$target"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$build/corpus/$target" "fuzz/corpus/$target" >"$build/$target.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if wait "${pids[$i]}"; then
        echo "== $target passed:"
        grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/$target.log" |
            sed 's/^/   /'
    else
        echo "fuzz-smoke: $target failed; the input is in $build/artifacts/, the log follows" >&2
        tail -n 60 "$build/$target.log" >&2
        status=1
    fi
done
exit $status
