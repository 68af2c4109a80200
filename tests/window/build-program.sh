# Sourced by the real-window scripts: installs what they need and builds the Release program
# (laborion and the laborion-window it starts) with the window preset. Needs `root`; sets
# `program`.
program=$root/build/window/bin/laborion
# shellcheck source-path=SCRIPTDIR source=../../scripts/packages.sh
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${WINDOW_PACKAGES[@]}" || exit 1
(cd "$root" && cmake --preset window >/dev/null) || exit 1
if ! build_log=$(cd "$root" && cmake --build --preset window -j"$(nproc)" 2>&1); then
  echo "$build_log" >&2
  exit 1
fi
