#!/usr/bin/env bash
# Where the main thread's time goes until the card's first figures when the page opens on it
# (index.html#card), from Chromium traces (see card-open-trace.mjs): a diagnosis beside
# measure-card-open.sh. Builds the site first unless SITE folders are given.
#
#   bench/measure-card-open-trace.sh [ROUNDS] [SITE...]
set -euo pipefail
rounds=${1:-5}
shift $(($# > 0 ? 1 : 0))
source "$(dirname "$0")/browser-sites.sh" "$@"
node bench/card-open-trace.mjs --chromium "$(command -v chromium)" --rounds "$rounds" "${sites[@]}"
