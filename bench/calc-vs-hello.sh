#!/usr/bin/env bash
# `laborion calc hcl 10 100` against a C++ hello world built with the same compiler, side by
# side in one run: mean wall time of RUNS alternating starts, and peak resident memory.
# Usage: bench/calc-vs-hello.sh [BUILD_DIR] [RUNS]   (default build/release, 200)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-200}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLABORION_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target laborion >/dev/null
program="$build/bin/laborion"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#include <iostream>\nint main() { std::cout << "hello\\n"; }\n' >"$work/hello.cpp"
"${CXX:-g++}" -O2 -o "$work/hello" "$work/hello.cpp"

now() { date +%s%N; }
calc_ns=0 hello_ns=0
for _ in $(seq "$runs"); do
  t=$(now); "$program" calc hcl 10 100 >/dev/null; calc_ns=$((calc_ns + $(now) - t))
  t=$(now); "$work/hello" >/dev/null; hello_ns=$((hello_ns + $(now) - t))
done
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
calc_kib=$(peak "$program" calc hcl 10 100)
hello_kib=$(peak "$work/hello")
awk -v c="$calc_ns" -v h="$hello_ns" -v n="$runs" -v cm="$calc_kib" -v hm="$hello_kib" 'BEGIN {
  printf "laborion calc hcl 10 100: %.2f ms, peak %d KiB\n", c / n / 1e6, cm
  printf "C++ hello world:          %.2f ms, peak %d KiB\n", h / n / 1e6, hm
  printf "ratio: time %.2fx, memory %.2fx (mean of %d alternating runs)\n", c / h, cm / hm, n
}'
