#!/usr/bin/env bash
# Calls ./check.sh from a folder outside the checkout, as a user does: the declarations and
# outputs named relatively are the folder's, --help names the script, and without a file the
# example is checked. Meant to run after ./test.sh (.ci/run): check.sh builds first.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kelo-check-paths.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$checkout/examples/regelfehler.xml" "$work/in.xml"
cd "$work"

failures=0
# expect NAME STATUS TEXT -- ARGS...: check.sh (as $script) with ARGS ends with STATUS and its
# output (standard error joined) holds TEXT.
script=$checkout/check.sh
expect() {
    local name=$1 want=$2 text=$3 status=0
    shift 4
    "$script" "$@" >"$work/out" 2>&1 || status=$?
    if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" "$work/out"; then
        echo "FAIL $name: status $status (want $want), output without \"$text\":"
        cat "$work/out"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

expect "a file of the caller's folder" 2 "in.xml: Regelfehler (610001002, NDS)" -- in.xml
expect "an output into the caller's folder" 2 "in.xml: NDS geschrieben nach zurueck.xml" -- --nds-ausgabe zurueck.xml in.xml
if [ ! -f "$work/zurueck.xml" ] || [ -e "$checkout/zurueck.xml" ]; then
    echo "FAIL the output is not in the caller's folder"
    failures=$((failures + 1))
fi
expect "the usage names the script" 0 "Aufruf: $checkout/check.sh [OPTION]... [DATEI]..." -- --help
expect "without a file the example" 0 "$checkout/examples/ohne_befund.xml: ohne Befund (0, TDS)" --
expect "a usage error names the script" 4 "Die Optionen zeigt $checkout/check.sh --help." -- --unbekannt
# Called through a link from elsewhere, it still builds and runs in its checkout.
ln -s "$checkout/check.sh" "$work/pruefen"
script=$work/pruefen
expect "through a link" 2 "in.xml: Regelfehler (610001002, NDS)" -- in.xml
[ "$failures" -eq 0 ]
