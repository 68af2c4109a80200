# Sourced by the real-window scripts: installs what they need and builds the Release program.
# Needs `root`; sets `build` (LABORION_WINDOW_BUILD, default build/window) and `program`.
build=${LABORION_WINDOW_BUILD:-$root/build/window}
# shellcheck source-path=SCRIPTDIR source=../../scripts/packages.sh
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${WINDOW_TEST_PACKAGES[@]}" || exit 1
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLABORION_TESTS=OFF \
  -DLABORION_BENCH=OFF >/dev/null || exit 1
if ! build_log=$(cmake --build "$build" -j"$(nproc)" --target laborion 2>&1); then
  echo "$build_log" >&2
  exit 1
fi
program=$build/bin/laborion
