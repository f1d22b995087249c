#!/usr/bin/env bash
# Installs whatever build dependency is missing; does nothing when all are present.
set -euo pipefail

packages=(g++ cmake ninja-build libboost-dev libboost-date-time-dev libboost-thread-dev
          libxerces-c-dev libpcre2-dev zlib1g-dev libgtest-dev libbenchmark-dev
          libhpdf-dev poppler-utils)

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
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
