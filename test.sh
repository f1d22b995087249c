#!/usr/bin/env bash
# Checks the layering, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test. KELO_JOBS limits the parallel jobs; KELO_WERROR=ON makes warnings errors.
# Calls running at once (and ./check.sh) build one after the other; their tests run side by side.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/build-tree.sh

kelo_lock_build
./scripts/install-deps.sh
./scripts/check-layering.sh
kelo_configure
cmake --build "$build_dir" -j "$jobs"
kelo_unlock_build

kelo_export_sanitizer_options
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
