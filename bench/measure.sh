#!/usr/bin/env bash
# Whole-process figures: start to the menu's first poll, and peak memory of a headless run.
# Usage: bench/measure.sh [BUILD_DIR]   (default build/bench, configured Release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLABORION_TESTS=OFF -DLABORION_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target laborion laborion_bench >/dev/null
bin="$build/bin/laborion"
empty=$(mktemp)
runs=50
start=$(date +%s%N)
for _ in $(seq $runs); do "$bin" --headless --script "$empty"; done
end=$(date +%s%N)
echo "process start to first poll: $(( (end - start) / runs / 1000 )) us (mean of $runs runs)"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f "peak memory of a headless menu run: %M KiB" "$bin" --headless --script "$empty"
fi
rm -f "$empty"
"$build/bench/laborion_bench" --benchmark_min_time=0.5
