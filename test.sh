#!/usr/bin/env bash
# Builds Laborion with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
# All at once, here: the suites that CTest runs side by side need theirs too.
scripts/ensure-packages.sh "${ALL_PACKAGES[@]}"
cmake --preset test >/dev/null
cmake --build --preset test -j"$(nproc)"
ctest --preset test -j"$(nproc)"
