#!/usr/bin/env bash
# The browser build end to end: builds the site (scripts/build-web.sh) and the headless
# program that gives the reference pictures (the web-reference build preset), installs
# Chromium and the test's Node packages when missing, and runs web_test.mjs. Exits non-zero
# when a check fails; the last line reads "N passed, N failed". playwright-core is held at
# the last release that runs on Debian 12's Node.js 18.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
site="$root/build/web/site"
program="$root/build/web-host/src/laborion"

"$root/scripts/build-web.sh"
(cd "$root" && cmake --build --preset web-reference -j"$(nproc)")

# shellcheck source=../../scripts/packages.sh
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${WEB_TEST_PACKAGES[@]}"
if [ ! -f "$here/node_modules/playwright-core/package.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

node "$here/web_test.mjs" --site "$site" --program "$program" --chromium "$(command -v chromium)"
