#!/usr/bin/env bash
# Builds the tree under ThreadSanitizer (build/tsan) and runs the concurrency tests, the
# tests/*Concurrent*Test.cpp of every folder: threads checking at once, and the first use
# of every lazily built table and cache from several threads. Each test runs in a process
# of its own, so first uses really race. KELO_JOBS limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${KELO_JOBS:-$(nproc)}
build_dir=${KELO_TSAN_DIR:-build/tsan}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELO_TSAN=ON -DKELO_BENCHMARKS=OFF \
      -DKELO_WERROR="${KELO_WERROR:-OFF}"
cmake --build "$build_dir" -j "$jobs"

export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" -R Concurrent --no-tests=error
