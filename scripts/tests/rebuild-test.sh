#!/usr/bin/env bash
# Configures and builds the tree of ./test.sh twice, as ./test.sh does, and fails when the
# second run on the unchanged tree still builds anything: a configure or a generator that
# rewrites a generated file unchanged makes the build recompile and relink what uses it.
# Meant to run after ./test.sh (.ci/run); without KELO_WERROR it keeps the tree's setting.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/build-tree.sh

jobs=${KELO_JOBS:-$(nproc)}
export KELO_WERROR=${KELO_WERROR:-$(sed -n 's/^KELO_WERROR:BOOL=//p' "$build_dir/CMakeCache.txt" 2>/dev/null)}
log=$(mktemp "${TMPDIR:-/tmp}/kelo-rebuild.XXXXXX")
trap 'rm -f "$log"' EXIT

kelo_lock_build
for run in first second; do
    kelo_configure >"$log" 2>&1 || { cat "$log"; exit 1; }
    # explain: why ninja runs a step, should the second run have any.
    cmake --build "$build_dir" -j "$jobs" -- -d explain >"$log" 2>&1 || { cat "$log"; exit 1; }
done
if ! grep -q '^ninja: no work to do\.$' "$log"; then
    echo "FAIL the second configure and build on the unchanged tree did work:"
    cat "$log"
    exit 1
fi
echo "ok   a second configure and build do nothing"
