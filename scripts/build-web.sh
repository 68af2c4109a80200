#!/usr/bin/env bash
# Builds Laborion for the browser: a folder of static files (index.html, laborion.js,
# laborion.wasm and the page's style and script) in build/web/site/, for any web server.
#
# The glyph table generator runs on the build machine, so it is built natively first
# (the web-host preset, build/web-host), then the program with Emscripten (the web preset,
# build/web). That preset names Emscripten's CMake toolchain file, as emcmake would, and puts
# Debian's packaged Node.js modules on NODE_PATH, which emcc's JavaScript tools need.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
site=build/web/site
source scripts/packages.sh
scripts/ensure-packages.sh "${HEADLESS_PACKAGES[@]}" "${WEB_PACKAGES[@]}"

cmake --preset web-host >/dev/null
cmake --build --preset web-host -j"$(nproc)"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"

for file in index.html laborion.css page.js laborion.js laborion.wasm; do
  [ -s "$site/$file" ] || { echo "build-web: $site/$file is missing" >&2; exit 1; }
done
echo "Site ready in $site (serve it over HTTP; browsers do not load WebAssembly from file://)"
