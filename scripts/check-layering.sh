#!/usr/bin/env bash
# Fails when a source file includes a header of a folder listed after its own folder in
# KELO_FOLDERS of the top CMakeLists.txt: a folder depends only on those listed before it.
# A file belongs to the longest listed folder its path starts with, so util/xml/X.h is in
# util/xml, not in util, and a folder's own subfolders listed after it count as above it.
# Includes that name no file of the tree (system and generated headers) are not checked.
# It also fails when a file outside the folders of KELO_HOST_ONLY (the stand-in host's
# engine, programs, fakes and data, which no plug-in sees) includes a header of one of
# them; only tests and benchmarks (files under a tests/ or benchmarks/ folder) may, since
# they play the host.
#
# Usage: scripts/check-layering.sh [ROOT]   (ROOT: the source tree, default: this checkout)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

# The words of set(NAME ...) in CMakeLists.txt, one a line.
list() {
    awk -v name="$1" '
        $0 ~ "set\\(" name "([ \t)#]|$)" { inside = 1; sub(".*set\\(" name, "") }
        inside {
            sub(/#.*/, "")
            done = sub(/\).*/, "")
            n = split($0, words, /[ \t]+/)
            for (i = 1; i <= n; ++i) if (words[i] != "") print words[i]
            if (done) exit
        }' CMakeLists.txt
}
folders=$(list KELO_FOLDERS)
hostOnly=$(list KELO_HOST_ONLY)
if [ -z "$folders" ]; then
    echo "layering: no KELO_FOLDERS in $root/CMakeLists.txt" >&2
    exit 2
fi

if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc')
else
    files=$(find . -path ./build -prune -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print |
            sed 's|^\./||')
fi

printf '%s\n' "$files" | awk -v folderList="$folders" -v hostOnlyList="$hostOnly" '
    BEGIN {
        count = split(folderList, folder, "\n")
        for (i = 1; i <= count; ++i) rank[folder[i]] = i
        hostOnlyCount = split(hostOnlyList, hostOnly, "\n")
    }
    # The KELO_HOST_ONLY folder that holds path; "" for none.
    function hostOnlyOf(path,    i) {
        for (i = 1; i <= hostOnlyCount; ++i) if (index(path, hostOnly[i] "/") == 1) return hostOnly[i]
        return ""
    }
    # Index of the longest listed folder that holds path; 0 for none.
    function folderOf(path,    i, best, bestLength) {
        best = 0; bestLength = 0
        for (i = 1; i <= count; ++i) {
            if (index(path, folder[i] "/") == 1 && length(folder[i]) > bestLength) {
                best = i; bestLength = length(folder[i])
            }
        }
        return best
    }
    function exists(path,    line, status) {
        status = (getline line < path)
        if (status >= 0) close(path)
        return status >= 0
    }
    # Removes "dir/../" and "./" steps.
    function normalise(path,    parts, n, i, out, k) {
        n = split(path, parts, "/"); k = 0
        for (i = 1; i <= n; ++i) {
            if (parts[i] == "." || parts[i] == "") continue
            if (parts[i] == ".." && k > 0) { --k; continue }
            out[++k] = parts[i]
        }
        path = ""
        for (i = 1; i <= k; ++i) path = path (i > 1 ? "/" : "") out[i]
        return path
    }
    {
        file = $0
        own = folderOf(file)
        if (own == 0) next
        seesHost = hostOnlyOf(file) != "" || file ~ /(^|\/)(tests|benchmarks)\//
        directory = file; sub(/\/[^\/]*$/, "", directory)
        number = 0
        while ((getline line < file) > 0) {
            ++number
            if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
            header = line; sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
            target = ""
            if (exists(directory "/" header)) target = normalise(directory "/" header)
            else if (exists(header)) target = normalise(header)
            if (target == "") continue
            other = folderOf(target)
            if (other > own) {
                printf "layering: %s:%d includes %s: %s is listed after %s in KELO_FOLDERS\n",
                       file, number, target, folder[other], folder[own]
                failed = 1
            }
            if (!seesHost && hostOnlyOf(target) != "") {
                printf "layering: %s:%d includes %s: %s is the stand-in host'"'"'s own (KELO_HOST_ONLY): only tests and benchmarks include it\n",
                       file, number, target, hostOnlyOf(target)
                failed = 1
            }
        }
        close(file)
    }
    END { exit failed ? 1 : 0 }'
