#!/usr/bin/env bash
# How late the first kanji typed into an entry is drawn (it unpacks the whole glyph tables),
# against the second, in one run of headless Chromium (see first-kanji.mjs). Builds the site
# first unless SITE folders are given (for instance one built from an older commit, to compare
# side by side).
#
#   bench/measure-first-kanji.sh [ROUNDS] [SITE...]
set -euo pipefail
rounds=${1:-10}
shift $(($# > 0 ? 1 : 0))
source "$(dirname "$0")/browser-sites.sh" "$@"
node bench/first-kanji.mjs --chromium "$(command -v chromium)" --rounds "$rounds" "${sites[@]}"
