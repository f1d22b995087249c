#!/usr/bin/env bash
# Installs whatever build dependency is missing on a Debian machine (Debian 12 and later);
# does nothing when all are present. Runs apt-get directly when already root, else via sudo.
set -euo pipefail

packages=(g++ cmake ninja-build pkgconf libboost-dev libboost-date-time-dev libboost-thread-dev
          libxerces-c-dev libpcre2-dev zlib1g-dev libgtest-dev libbenchmark-dev
          libhpdf-dev poppler-utils "$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
