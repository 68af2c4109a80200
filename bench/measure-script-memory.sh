#!/usr/bin/env bash
# Peak memory of piped headless sessions, side by side in one run: an empty script, and a
# million commands through a pipe. A runner that reads as it goes holds one line at a time,
# so the long session should peak where the empty one does.
# Usage: bench/measure-script-memory.sh [BUILD_DIR] [COMMANDS]   (default build/release, 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
commands=${2:-1000000}
if [ ! -x /usr/bin/time ]; then
  echo "needs /usr/bin/time (Debian package time)" >&2
  exit 1
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLABORION_TESTS=OFF >/dev/null
cmake --build "$build" -j8 --target laborion >/dev/null
bin="$build/bin/laborion"

# The peak resident KiB of the program on this standard input. (yes ends by a broken pipe.)
set +o pipefail
peak() { /usr/bin/time -v "$bin" --headless --script - 2>&1 >/dev/null | awk '/Maximum resident/ {print $6}'; }

empty=$(peak < /dev/null)
start=$(date +%s%N)
moves=$(yes 'move 1 1' | head -n "$commands" | peak)
end=$(date +%s%N)
typed=$(yes 'type 1234567890abcdefghijklmnopqrstuvwxyz' | head -n "$commands" | peak)
echo "peak resident memory, empty script:           $empty KiB"
echo "peak resident memory, $commands x 'move 1 1':  $moves KiB ($(( (end - start) / 1000000 )) ms)"
echo "peak resident memory, $commands x 'type ...':  $typed KiB"
awk -v e="$empty" -v m="$moves" -v t="$typed" \
  'BEGIN { printf "ratio to the empty script: moves %.2f, types %.2f\n", m / e, t / e }'
