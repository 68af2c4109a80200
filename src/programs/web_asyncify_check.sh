#!/usr/bin/env bash
# The web program's link, run by CMake as its linker launcher (web_site.cmake): runs the link
# command given as the arguments and reads the list Asyncify prints of the functions it makes
# able to sleep (-sASYNCIFY_ADVISE=1).
#
# The program is linked with -sASYNCIFY_IGNORE_INDIRECT: Asyncify follows direct calls only.
# That is sound while the machine's calls of the host's hooks are direct calls of
# hosts::BrowserHost's, which the link's whole-program devirtualization makes of them as long
# as BrowserHost is the only Host in the program (web.cmake). Should they become indirect (a
# second Host, a hook no longer virtual on Host, a call through a pointer or std::function),
# the page would break when the program first sleeps, in ways no message names. So the link
# fails unless each hook that sleeps is the reason some function of machine::Machine was made
# able to sleep, and deletes what it wrote.
set -uo pipefail

# Each hook that sleeps, with its caller in the machine (Machine::AwaitInput is kept out of
# line for this).
checks=(
  'machine::Machine::AwaitInput hosts::BrowserHost::AwaitInput'
  'machine::Machine::[A-Za-z]+ hosts::BrowserHost::TimeAdvanced'
  'machine::Machine::ErrorStop hosts::BrowserHost::ShowErrorReport'
)

output=""
for ((i = 1; i < $#; ++i)); do
  [ "${!i}" = -o ] && { next=$((i + 1)); output=${!next}; }
done

advice=$("$@" 2>&1)
status=$?
grep -v '^\[asyncify\]' <<<"$advice" >&2
[ "$status" -eq 0 ] || exit "$status"

failed=0
for check in "${checks[@]}"; do
  read -r caller hook <<<"$check"
  # Asyncify writes names with their punctuation escaped: "(" as "\28".
  if ! grep -qE "^\[asyncify\] ${caller}\\\\28.* can change the state due to ${hook}\\\\28" \
      <<<"$advice"; then
    echo "web_asyncify_check: no direct call of ${hook} from ${caller%%\[*}...: the program could" \
         "not sleep there (see src/programs/web_asyncify_check.sh)" >&2
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  [ -n "$output" ] && rm -f "$output" "${output%.js}.wasm"
  exit 1
fi
