#!/usr/bin/env bash
# Builds Laborion for the browser: a folder of static files in build/web/site/ (index.html,
# laborion.js and laborion.wasm, the program, with laborion-wasm.js, its WebAssembly for a page
# opened from a folder, the preparation card's module laborion-card.wasm with
# laborion-card-wasm.js likewise, the page's style and script, the web app's manifest, icons
# and offline worker), for any web server or to open from a folder.
#
# The glyph table generator, the reagent table's writer and the icon tool run on the build
# machine, so they are built natively first (the web-host preset, build/web-host), then the
# program with Emscripten (the web preset, build/web). That preset names Emscripten's CMake
# toolchain file, as emcmake would, and puts Debian's packaged Node.js modules on NODE_PATH,
# which emcc's tools need.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
site=build/web/site
source scripts/packages.sh
scripts/ensure-packages.sh "${HEADLESS_PACKAGES[@]}" "${WEB_PACKAGES[@]}"

# One build at a time: the browser and package suites both build the site, side by side.
mkdir -p build
exec 8>build/web-build.lock
flock 8

cmake --preset web-host >/dev/null
cmake --build --preset web-host -j"$(nproc)"
# The web app's icons: the program's own flask, drawn by the same tool as the desktop icons.
icons=build/web-host/web-icons
build/web-host/tools/make_icon theme "$icons" laborion 192 512
for size in 192 512; do
  cp "$icons/${size}x${size}/apps/laborion.png" "$icons/icon-$size.png"
done
build/web-host/tools/make_icon maskable "$icons/icon-maskable-512.png" 512
cmake --preset web -DLABORION_WEB_ICON_DIR="$root/$icons" >/dev/null
cmake --build --preset web -j"$(nproc)"

for file in index.html laborion.css page.js card.html card.css card.js lesson.html lesson.css \
    lesson.js laborion.js laborion.wasm \
    laborion-wasm.js laborion-card.wasm laborion-card-wasm.js manifest.webmanifest sw.js; do
  [ -s "$site/$file" ] || { echo "build-web: $site/$file is missing" >&2; exit 1; }
done
echo "Site ready in $site (open $site/index.html, or serve the folder over HTTP)"
