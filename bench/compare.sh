#!/usr/bin/env bash
# The benchmarks of this tree and of an earlier revision, side by side in one run: each is
# built Release with its own bench/ folder (the benchmarks keep their names), then the two run
# in turn, ROUNDS times each.
# Usage: bench/compare.sh REVISION [ROUNDS]   (e.g. bench/compare.sh HEAD~3)
set -euo pipefail
cd "$(dirname "$0")/.."
revision=${1:?usage: bench/compare.sh REVISION [ROUNDS]}
rounds=${2:-3}
before=build/compare-before
after=build/compare-after
rm -rf "$before/src-tree"
mkdir -p "$before/src-tree"
git archive "$revision" | tar -x -C "$before/src-tree"
for tree in "$before/src-tree:$before/build" ".:$after"; do
  cmake -S "${tree%%:*}" -B "${tree##*:}" -DCMAKE_BUILD_TYPE=Release -DLABORION_TESTS=OFF \
    -DLABORION_WINDOW=OFF >/dev/null
  cmake --build "${tree##*:}" -j8 --target laborion_bench >/dev/null
done
for round in $(seq "$rounds"); do
  for bin in "$before/build/bench/laborion_bench" "$after/bench/laborion_bench"; do
    echo "== round $round: $bin"
    "$bin" --benchmark_min_time=0.5 2>/dev/null | grep -E '^[A-Z]'
  done
done
