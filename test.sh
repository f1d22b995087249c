#!/usr/bin/env bash
# Checks the layering, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test. KELO_JOBS limits the parallel jobs; KELO_WERROR=ON makes warnings errors.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/check-layering.sh

jobs=${KELO_JOBS:-$(nproc)}
build_dir=${KELO_BUILD_DIR:-build/sanitize}
# Benchmarks are built in the Release tree only (.ci/run): timings under the sanitizers mean nothing.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELO_SANITIZE=ON -DKELO_BENCHMARKS=OFF \
      -DKELO_WERROR="${KELO_WERROR:-OFF}"
cmake --build "$build_dir" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
