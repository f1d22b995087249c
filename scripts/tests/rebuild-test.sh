#!/usr/bin/env bash
# Configures and builds the tree of ./test.sh twice, as ./test.sh does, and fails when the
# second run on the unchanged tree still builds anything: a configure that rewrites a
# generated file unchanged makes the build recompile and relink what uses it. Then touches the
# tables the generators read: they run again, but their unchanged outputs must stay untouched.
# Meant to run after ./test.sh (.ci/run); without KELO_WERROR it keeps the tree's setting.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/build-tree.sh

export KELO_WERROR=${KELO_WERROR:-$(sed -n 's/^KELO_WERROR:BOOL=//p' "$build_dir/CMakeCache.txt" 2>/dev/null)}
log=$(mktemp "${TMPDIR:-/tmp}/kelo-rebuild.XXXXXX")
trap 'rm -f "$log"' EXIT

# build: the build's steps, explained, in $log.
build() {
    cmake --build "$build_dir" -j "$jobs" -- -d explain >"$log" 2>&1 || { cat "$log"; exit 1; }
}

kelo_lock_build
failures=0
for run in first second; do
    kelo_configure >"$log" 2>&1 || { cat "$log"; exit 1; }
    build
done
if grep -q '^ninja: no work to do\.$' "$log"; then
    echo "ok   a second configure and build do nothing"
else
    echo "FAIL the second configure and build on the unchanged tree did work:"
    cat "$log"
    failures=1
fi

touch ruleset_50_2018/tables/*.tsv ruleset_50_2018/tables/regeln.txt ust/print/vorlage/2018_50.xml.in
build
# Steps are "[done/total] description"; the generators' descriptions start with "Erzeuge".
if grep -E '^\[[0-9]+/[0-9]+\] ' "$log" | grep -v -e '\] Re-checking globbed directories' -e '\] Erzeuge '; then
    echo "FAIL the generators' unchanged outputs made the build do the steps above:"
    cat "$log"
    failures=1
else
    echo "ok   generators run again leave their unchanged outputs alone"
fi
[ "$failures" -eq 0 ]
