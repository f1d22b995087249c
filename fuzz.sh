#!/usr/bin/env bash
# Builds the fuzz harnesses of fuzz/ with clang as libFuzzer programs under AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs each for SECONDS (default 60), several side by
# side, one core each. New inputs go to build/fuzz/corpus/<harness> (the seed corpora in
# fuzz/corpus stay as they are); an input that finds a fault is written to
# build/fuzz/artifacts/<harness>/, and the run fails. Keep a fixed fault's input in
# fuzz/regressions/<harness>/: every test build replays it (ctest -R FuzzReplay).
#
# Usage: ./fuzz.sh [SECONDS]
#   KELO_FUZZ_HARNESSES  the harnesses to run (default: all of fuzz/corpus)
#   KELO_FUZZ_PARALLEL   how many run at once (default 4)
#   KELO_FUZZ_KEEP_GOING =1: a harness goes on after a fault (libFuzzer's fork mode, one
#                        worker) and collects every faulty input for the whole time
#   KELO_JOBS            parallel build jobs
set -euo pipefail
cd "$(dirname "$0")"

seconds=${1:-60}
./scripts/install-deps.sh clang libclang-rt-14-dev

jobs=${KELO_JOBS:-$(nproc)}
parallel=${KELO_FUZZ_PARALLEL:-4}
build_dir=${KELO_FUZZ_BUILD_DIR:-build/fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELO_FUZZ=ON \
    -DKELO_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs" --target kelo_fuzzers

harnesses=${KELO_FUZZ_HARNESSES:-$(ls fuzz/corpus)}
mkdir -p "$build_dir/logs"

run() {
    local harness=$1 max_len=8192 options=(-dict=fuzz/xml.dict)
    case $harness in *_format) max_len=256 options=() ;; esac
    [ "${KELO_FUZZ_KEEP_GOING:-0}" = 1 ] &&
        options+=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
    local corpus=$build_dir/corpus/$harness artifacts=$build_dir/artifacts/$harness/
    mkdir -p "$corpus" "$artifacts"
    local inputs=("$corpus" "fuzz/corpus/$harness")
    [ -d "fuzz/regressions/$harness" ] && inputs+=("fuzz/regressions/$harness")
    "$build_dir/fuzz/kelo_fuzz_$harness" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts" "${options[@]}" "${inputs[@]}" \
        >"$build_dir/logs/$harness.log" 2>&1
}

declare -A pids=()
failed=()
finish() {
    local harness=$1
    if wait "${pids[$harness]}"; then
        # The last status line starts with the count of inputs run (both plain and fork mode).
        echo "fuzz $harness: ok ($(grep -aoE '^#[0-9]+' "$build_dir/logs/$harness.log" | tail -1 | tr -d '#') runs)"
    else
        echo "fuzz $harness: FAILED, see $build_dir/logs/$harness.log and $build_dir/artifacts/$harness/"
        failed+=("$harness")
    fi
    unset "pids[$harness]"
}

queue=()
for harness in $harnesses; do
    while [ ${#pids[@]} -ge "$parallel" ]; do
        finish "${queue[0]}"
        queue=("${queue[@]:1}")
    done
    echo "fuzz $harness: ${seconds}s"
    run "$harness" &
    pids[$harness]=$!
    queue+=("$harness")
done
for harness in "${queue[@]}"; do finish "$harness"; done

[ ${#failed[@]} -eq 0 ] || { echo "fuzzing found faults in: ${failed[*]}"; exit 1; }
