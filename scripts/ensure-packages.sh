#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet.
# Uses sudo when not root; says clearly what to do when neither works. Everything it says
# goes to standard error, so a caller's standard output stays its own.
#
# Callers may run side by side (CTest starts the suites at once): one at a time holds the
# lock below and checks again what is missing once it has it, and apt itself waits for its
# locks, for the case that something else (an upgrade in the background) holds them.
set -euo pipefail
exec >&2

# Sets `missing`: the packages not installed, each once (the lists of two purposes may share one).
missing_packages() {
  missing=()
  local p
  for p in "$@"; do
    [[ " ${missing[*]} " == *" $p "* ]] && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
}

missing_packages "$@"
[ ${#missing[@]} -eq 0 ] && exit 0

# In /tmp, which every user can write to and every system has; opened read-only when
# another user made it.
lock=/tmp/laborion-apt.lock
{ : >>"$lock"; } 2>/dev/null || true
exec 9<"$lock"
if ! flock -n 9; then
  echo "Waiting for another install of packages to finish..."
  flock 9
fi
missing_packages "$@"
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These Debian packages are needed: ${missing[*]}"
  echo "Install them as root (apt-get install ${missing[*]}) and run this again."
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
wait_seconds=300
apt_options=(-o DPkg::Lock::Timeout="$wait_seconds")

# apt-get waits for the dpkg lock, but not for the package lists' lock of `update`: try
# again while another process holds that one.
update_lists() {
  local deadline=$((SECONDS + wait_seconds)) log
  while true; do
    if log=$("${as_root[@]}" apt-get "${apt_options[@]}" update -qq 2>&1); then
      [ -z "$log" ] || echo "$log"
      return 0
    fi
    if ! grep -q "Could not get lock" <<<"$log" || [ $SECONDS -ge $deadline ]; then
      echo "$log"
      return 1
    fi
    sleep 2
  done
}
update_lists
"${as_root[@]}" apt-get "${apt_options[@]}" install -y -qq --no-install-recommends "${missing[@]}" \
  >/dev/null
