#!/usr/bin/env bash
# Starts several ./check.sh at once on the tree of ./test.sh and fails unless each gives the
# answer that a call on its own gives: first on the built tree, then with the plug-in to be
# relinked, so that one call links it while the others wait for it. Meant to run after
# ./test.sh (.ci/run).
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/build-tree.sh

calls=8
work=$(mktemp -d "${TMPDIR:-/tmp}/kelo-concurrent-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The example's result document holds a random Telenummer.
answer() {
    sed 's|<Telenummer>[^<]*</Telenummer>|<Telenummer/>|' "$1"
}

./check.sh >"$work/alone.out" 2>"$work/alone.err" || { cat "$work/alone.err"; exit 1; }
answer "$work/alone.out" >"$work/expected"

failures=0
round() {
    local name=$1 i status before=$failures
    local pids=()
    for ((i = 0; i < calls; ++i)); do
        ./check.sh >"$work/$name.$i.out" 2>"$work/$name.$i.err" &
        pids+=($!)
        # A moment apart, so that calls done with their build load the plug-in while later
        # ones build.
        sleep 0.25
    done
    for ((i = 0; i < calls; ++i)); do
        status=0
        wait "${pids[$i]}" || status=$?
        if [ "$status" -ne 0 ] || ! answer "$work/$name.$i.out" | cmp -s - "$work/expected"; then
            echo "FAIL $name: call $i ended with $status:"
            cat "$work/$name.$i.out" "$work/$name.$i.err"
            failures=$((failures + 1))
        fi
    done
    if [ "$failures" -eq "$before" ]; then
        echo "ok   $name: $calls calls at once"
    fi
}

round built-tree
touch "$build_dir/ust/kelo_plugin.cpp"
round plug-in-relinked

[ "$failures" -eq 0 ]
