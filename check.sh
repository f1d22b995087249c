#!/usr/bin/env bash
# Builds the plug-in and the command-line host (in the tree of ./test.sh, quietly) and checks
# each declaration FILE with the loaded plug-in; without a FILE, the complete
# example declaration examples/ohne_befund.xml, which passes without findings
# (the other examples each show one other outcome). The options are
# kelo-check's (--help lists them).
# Exit status: 0 no findings, 1 hints only, 2 rule errors, 3 a hard result
# code, 4 a file that cannot be read or a usage error; the highest of all files.
set -euo pipefail
cd "$(dirname "$0")"

. scripts/build-tree.sh

# The tree of ./test.sh, configured the same way when it is not yet. The build's own output goes
# to a log, so that the check's answer is what the terminal shows; the log's end is shown if it
# fails. Calls running at once build one after the other and then check side by side.
log=$build_dir/check-build.log
echo "check.sh: building the plug-in and kelo-check in $build_dir (the first time takes a few minutes; log: $log)" >&2
kelo_lock_build
./scripts/install-deps.sh >&2
build_status=0
{
    if ! kelo_configured; then
        kelo_configure
    fi &&
    cmake --build "$build_dir" -j "$jobs" --target kelo_ust_2018 kelo-check
} >"$log" 2>&1 || build_status=$?
if [ "$build_status" -ne 0 ]; then
    echo "check.sh: the build failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit "$build_status"
fi
kelo_unlock_build

kelo_export_sanitizer_options

args=("$@")
files=0
skip=0
for a in "$@"; do
    if [ "$skip" -eq 1 ]; then skip=0; continue; fi
    case "$a" in
        --host-data|--print) skip=1 ;;
        --auswahlliste*|--eigenschaften|--help|-h) files=1 ;;
        -*) ;;
        *) files=1 ;;
    esac
done
# An option left without its path is kelo-check's usage error, not a cue for the example.
if [ "$files" -eq 0 ] && [ "$skip" -eq 0 ]; then
    args+=(examples/ohne_befund.xml)
fi

status=0
"$build_dir/host/cli/kelo-check" --plugin="$build_dir/ust/libkelo_ust_2018.so" "${args[@]}" || status=$?
exit "$status"
