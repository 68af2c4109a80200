#!/usr/bin/env bash
# Builds Laborion (Release) and starts it; arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLABORION_TESTS=OFF -DLABORION_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target laborion
exec build/release/src/laborion "$@"
