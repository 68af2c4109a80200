#!/usr/bin/env bash
# The browser build end to end: builds the site (scripts/build-web.sh) and the headless
# program that gives the reference pictures, installs Chromium and the test's Node
# packages when missing, and runs web_test.mjs. Exits non-zero when a check fails; the last
# line reads "N passed, N failed".
#
# LABORION_WEB_BUILD and LABORION_WEB_HOST_BUILD choose the build folders (as for
# build-web.sh); the headless program is built in the host folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
web_build="${LABORION_WEB_BUILD:-$root/build/web}"
host_build="${LABORION_WEB_HOST_BUILD:-$root/build/web-host}"
export LABORION_WEB_BUILD="$web_build" LABORION_WEB_HOST_BUILD="$host_build"

"$root/scripts/build-web.sh"
cmake --build "$host_build" -j"$(nproc)" --target laborion

. "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${WEB_TEST_PACKAGES[@]}"
command -v npm >/dev/null 2>&1 || "$root/scripts/ensure-packages.sh" npm
if [ ! -f "$here/node_modules/playwright-core/package.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

node "$here/web_test.mjs" --site "$web_build/site" --program "$host_build/bin/laborion" \
  --chromium "$(command -v chromium)" --pdftoppm "$(command -v pdftoppm)"
