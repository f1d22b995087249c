#!/usr/bin/env bash
# Runs the layering check on small trees with and without violations.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/check-layering.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/kelo-layering.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
# tree NAME EXPECTED_EXIT FILE=CONTENT...
tree() {
    local name=$1 expected=$2
    shift 2
    local dir="$work/$name"
    mkdir -p "$dir"
    cat > "$dir/CMakeLists.txt" <<'LIST'
set(KELO_FOLDERS
    util
    util/xml   # nested in util, listed after it
    host
    host/printsdk
    host/print
    host/cli
    rules
    rules/engine
    rules/mapping
    comp/keloqvt2
    comp/keloqvt2/print
)
set(KELO_HOST_ONLY
    host/print  # the engine
    host/cli
    host/fakes  # not a listed folder: part of host
)
LIST
    local entry
    for entry in "$@"; do
        mkdir -p "$dir/$(dirname "${entry%%=*}")"
        printf '%b\n' "${entry#*=}" > "$dir/${entry%%=*}"
    done
    local status=0
    "$check" "$dir" > "$dir.out" 2>&1 || status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL $name: exit $status, expected $expected"
        cat "$dir.out"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

tree downward 0 \
    'util/A.h=// a' 'util/xml/B.h=#include "util/A.h"' 'host/C.cpp=#include "util/xml/B.h"\n#include <vector>' \
    'rules/engine/D.cpp=#include "rules/E.h"\n#include "host/C.h"' 'rules/E.h=' 'host/C.h=' \
    'comp/keloqvt2/print/F.cpp=#include "comp/keloqvt2/G.h"' 'comp/keloqvt2/G.h=' \
    'rules/engine/tests/T.cpp=#include "Local.h"' 'rules/engine/tests/Local.h=#include "rules/engine/D.h"' \
    'rules/engine/D.h=' 'util/H.cpp=#include "generated/Missing.h"'
tree upward 1 'util/A.h=#include "host/C.h"' 'host/C.h='
tree folder-into-its-own-later-subfolder 1 'util/A.cpp=#include "util/xml/B.h"' 'util/xml/B.h='
tree nested-print-into-parent-is-fine-but-parent-into-print-fails 1 \
    'comp/keloqvt2/G.cpp=#include "comp/keloqvt2/print/P.h"' 'comp/keloqvt2/print/P.h='
tree engine-into-mapping 1 'rules/engine/E.cpp=  #  include "rules/mapping/M.h"' 'rules/mapping/M.h='
tree relative-include-upward 1 'rules/X.cpp=#include "engine/Y.h"' 'rules/engine/Y.h='
tree tests-of-a-folder-count-as-the-folder 1 'host/tests/T.cpp=#include "rules/R.h"' 'rules/R.h='
# The engine, the programs and the fakes of the stand-in host are below the plug-in's folders
# but closed to them; the framework of host/printsdk is open.
tree plugin-sees-the-framework-and-tests-play-the-host 0 \
    'host/printsdk/B.h=#include "host/iface/I.h"' 'host/iface/I.h=' \
    'host/print/Engine.h=#include "host/printsdk/B.h"' 'host/cli/Main.cpp=#include "host/print/Engine.h"' \
    'host/fakes/Fake.h=' 'host/cli/Pruefung.cpp=#include "host/fakes/Fake.h"' \
    'comp/keloqvt2/print/P.h=#include "host/printsdk/B.h"' \
    'comp/keloqvt2/print/tests/T.cpp=#include "host/print/Engine.h"\n#include "host/fakes/Fake.h"' \
    'comp/keloqvt2/benchmarks/B.cpp=#include "host/cli/Main.h"' 'host/cli/Main.h='
tree plugin-into-the-engine 1 'comp/keloqvt2/print/P.h=#include "host/print/Engine.h"' 'host/print/Engine.h='
tree plugin-into-the-engines-tests 1 \
    'rules/R.cpp=#include "host/print/tests/Support.h"' 'host/print/tests/Support.h='
tree plugin-into-the-command-line-host 1 'rules/engine/E.cpp=#include "host/cli/Main.h"' 'host/cli/Main.h='
tree plugin-into-the-fakes 1 'comp/keloqvt2/K.cpp=#include "host/fakes/Fake.h"' 'host/fakes/Fake.h='
tree framework-into-the-fakes 1 'host/printsdk/B.cpp=#include "host/fakes/Fake.h"' 'host/fakes/Fake.h='
tree a-folder-named-like-tests-is-no-test 1 \
    'rules/tests_extra/X.cpp=#include "host/print/Engine.h"' 'host/print/Engine.h='

[ "$failures" -eq 0 ]
