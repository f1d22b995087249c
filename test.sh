#!/usr/bin/env bash
# Checks the layering, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test. KELO_JOBS limits the parallel jobs; KELO_WERROR=ON makes warnings errors.
# Calls running at once (and ./check.sh) build one after the other; their tests run side by side.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/build-tree.sh

jobs=${KELO_JOBS:-$(nproc)}
kelo_lock_build
./scripts/install-deps.sh
./scripts/check-layering.sh
kelo_configure
cmake --build "$build_dir" -j "$jobs"
kelo_unlock_build

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
