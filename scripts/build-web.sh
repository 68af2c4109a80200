#!/usr/bin/env bash
# Builds Laborion for the browser: a folder of static files (index.html, laborion.js with
# its WebAssembly inside, the page's style and script, the web app manifest and the offline
# worker) in build/web/site/, for any web server or to open from the folder itself.
#
# The glyph table generator runs on the build machine, so it is built natively first
# (build/web-host), then the program with Emscripten (build/web).
# LABORION_WEB_BUILD and LABORION_WEB_HOST_BUILD choose other build folders;
# LABORION_WEB_ICON_DIR a folder with icon-192.png and icon-512.png for the web app.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# Emscripten with its Node.js, and what the native configure and glyph table generator need.
WEB_PACKAGES=(emscripten nodejs cmake g++ make pkg-config libfreetype-dev libpng-dev
              xfonts-shinonome)
scripts/ensure-packages.sh "${WEB_PACKAGES[@]}"

web_build="${LABORION_WEB_BUILD:-$root/build/web}"
host_build="${LABORION_WEB_HOST_BUILD:-$root/build/web-host}"
jobs="$(nproc)"

# Debian's emcc runs its JavaScript tools under the system Node.js, which needs the
# packaged modules on its path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Only the host tool is built natively: no window, tests or benchmarks.
cmake -S . -B "$host_build" -DCMAKE_BUILD_TYPE=Release \
  -DLABORION_WINDOW=OFF -DLABORION_TESTS=OFF -DLABORION_BENCH=OFF >/dev/null
cmake --build "$host_build" -j"$jobs" --target make_glyph_table make_icon
generator="$host_build/tools/make_glyph_table"
# The web app's icons: the program's own flask, drawn by the same tool as the desktop icons.
if [ -z "${LABORION_WEB_ICON_DIR:-}" ]; then
  LABORION_WEB_ICON_DIR="$host_build/web-icons"
  "$host_build/tools/make_icon" theme "$LABORION_WEB_ICON_DIR" laborion 192 512
  for size in 192 512; do
    cp "$LABORION_WEB_ICON_DIR/${size}x${size}/apps/laborion.png" "$LABORION_WEB_ICON_DIR/icon-$size.png"
  done
fi

emcmake cmake -S . -B "$web_build" -DCMAKE_BUILD_TYPE=Release \
  -DLABORION_WEB=ON -DLABORION_WINDOW=OFF -DLABORION_TESTS=OFF -DLABORION_BENCH=OFF \
  -DLABORION_GLYPH_GENERATOR="$generator" \
  ${LABORION_WEB_ICON_DIR:+-DLABORION_WEB_ICON_DIR="$LABORION_WEB_ICON_DIR"} >/dev/null
cmake --build "$web_build" -j"$jobs" --target laborion_web_site

site="$web_build/site"
for file in index.html laborion.css page.js laborion.js manifest.webmanifest sw.js; do
  [ -s "$site/$file" ] || { echo "build-web: $site/$file is missing" >&2; exit 1; }
done
echo "Site ready in $site (open $site/index.html, or serve the folder over HTTP)"
