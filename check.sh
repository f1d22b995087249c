#!/usr/bin/env bash
# Builds the plug-in and the command-line host (in the tree of ./test.sh, quietly) and checks
# each declaration FILE with the loaded plug-in; without a FILE, the complete
# example declaration examples/ohne_befund.xml, which passes without findings
# (the other examples each show one other outcome). The options are
# kelo-check's (--help lists them). Paths are taken from the folder it is called from; only
# the build runs in the checkout.
# Exit status: 0 no findings, 1 hints only, 2 rule errors, 3 a hard result
# code, 4 a usage error, a file that cannot be read or is refused, an output not written;
# the highest of all files.
set -euo pipefail
caller=$PWD
# Through a link to the script too.
checkout=$(CDPATH='' cd "$(dirname "$(readlink -f "$0")")" && pwd)

cd "$checkout"
. scripts/build-tree.sh

# Named from the root: the caller may stand anywhere.
case $build_dir in
    /*) ;;
    *) build_dir=$checkout/$build_dir ;;
esac

# The tree of ./test.sh, configured the same way when it is not yet. The build's own output goes
# to a log, so that the check's answer is what the terminal shows; the log's end is shown if it
# fails. Calls running at once build one after the other and then check side by side.
log=$build_dir/check-build.log
kelo_lock_build
./scripts/install-deps.sh >&2
# Said only when there is something to build: a check of an unchanged tree shows its answer alone.
if ! kelo_configured; then
    echo "check.sh: building the plug-in and kelo-check in $build_dir (the first time takes a few minutes; log: $log)" >&2
elif ! ninja -C "$build_dir" -n kelo_ust_2018 kelo-check 2>/dev/null | grep -q '^ninja: no work to do'; then
    echo "check.sh: building the plug-in and kelo-check in $build_dir (log: $log)" >&2
fi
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
cd "$caller"

# kelo-check reads the command line alone; it names this script in its usage and checks the
# example when the line asks for no file.
status=0
KELO_CHECK_USAGE_NAME=$0 KELO_CHECK_DEFAULT_FILE=$checkout/examples/ohne_befund.xml \
    "$build_dir/host/cli/kelo-check" --plugin="$build_dir/ust/libkelo_ust_2018.so" "$@" || status=$?
exit "$status"
