#!/usr/bin/env bash
# Size of the web site, each file raw and gzipped (gzip -9), and the totals.
# Usage: bench/measure-site-size.sh [SITE_DIR]   (default build/web/site, from scripts/build-web.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build/web/site}
[ -d "$site" ] || { echo "no site in $site: run scripts/build-web.sh" >&2; exit 1; }
( cd "$site" && find . -type f | sort | while read -r file; do
    echo "${file#./} $(stat -c %s "$file") $(gzip -9c "$file" | wc -c)"
  done ) | awk '{ raw += $2; gz += $3; printf "%-24s %9d bytes %9d gzipped\n", $1, $2, $3 }
               END { printf "%-24s %9d bytes %9d gzipped\n", "total", raw, gz }'
