#!/usr/bin/env bash
# What the preparation card adds to the web site, gzipped (gzip -9), measured side by side: the
# site as scripts/build-web.sh builds it (build/web) against the same tree's program built
# without the card (LABORION_WEB_CARD=OFF, build/web-nocard), plus the card's page files
# (card.js, card.css, card.html) and its part of index.html (the view switch and the form).
# Usage: bench/measure-card-size.sh   (after scripts/build-web.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web/site
[ -s "$site/laborion.wasm" ] || { echo "no site in $site: run scripts/build-web.sh" >&2; exit 1; }
cmake --preset web -B build/web-nocard -DLABORION_WEB_CARD=OFF >/dev/null
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} \
  cmake --build build/web-nocard --target laborion_web -j"$(nproc)" >/dev/null
gz() { gzip -9c "$1" | wc -c; }
# index.html without its card: the view switch, the form, their comments, card.css and card.js,
# cut from the source and given the site's small form when the site has it.
without_card=$(mktemp --suffix=.html)
trap 'rm -f "$without_card"' EXIT
sed -e '/^<!-- The two views/,/^<\/main>/d' -e '/^<!-- card.js first/d' \
  -e '/<script src="card.js">/d' -e '/<link rel="stylesheet" href="card.css">/d' \
  web/index.html >"$without_card"
if ! cmp -s web/index.html "$site/index.html"; then
  NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} \
    node src/programs/web_minify.cjs "$without_card" "$without_card"
fi
{
  for file in laborion.wasm laborion.js; do
    echo "$file $(gz "$site/$file") $(gz "build/web-nocard/site/$file")"
  done
  echo "index.html $(gz "$site/index.html") $(gz "$without_card")"
  for file in card.js card.css card.html; do echo "$file $(gz "$site/$file") 0"; done
} | awk '{ added = $2 - $3; total += added
           printf "%-14s %8d gzipped with the card, %8d without: %+7d\n", $1, $2, $3, added }
         END { printf "the card adds %d bytes gzipped over HTTP(S) (%.1f KiB)\n", total, total / 1024 }'
