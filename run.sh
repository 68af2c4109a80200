#!/usr/bin/env bash
# Builds Laborion (Release) and starts it; arguments go to the program (see --help).
# Installing and building speak on standard error only: standard output is the program's.
set -euo pipefail
cd "$(dirname "$0")"
program=build/release/bin/laborion
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}"
cmake --preset release >/dev/null
# Only what was compiled or linked shows, so a build with nothing to do says nothing.
cmake --build --preset release -j"$(nproc)" | sed -u '/Built target/d' >&2
exec "$program" "$@"
