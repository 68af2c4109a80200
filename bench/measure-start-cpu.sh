#!/usr/bin/env bash
# The main thread's own time for the program's start to the finished menu, for each site side by
# side in one run of headless Chromium (see start-cpu.mjs): steadier than the clock of
# measure-page-load.sh on a busy machine. Builds the site first unless SITE folders are given
# (for instance one built from an older commit, to compare side by side).
#
#   bench/measure-start-cpu.sh [ROUNDS] [SITE...]
set -euo pipefail
rounds=${1:-10}
shift $(($# > 0 ? 1 : 0))
source "$(dirname "$0")/browser-sites.sh" "$@"
node bench/start-cpu.mjs --chromium "$(command -v chromium)" --rounds "$rounds" "${sites[@]}"
