#!/usr/bin/env bash
# The Debian package end to end: builds it with scripts/build-package.sh, reads its control
# fields and file list, unpacks it into a scratch folder and checks what it installs there:
# the program runs, the desktop entry and the AppStream metadata validate, the manual page
# formats without warnings and covers the options, the icons are there at every size.
#
#   tests/package/run.sh
#
# Builds in build/package (LABORION_PACKAGE_BUILD names another folder) and installs the
# Debian packages it needs. Prints PASS or FAIL for each check and ends with
# "N passed, N failed"; exits 1 when a check failed, keeping and naming the scratch folder.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../../scripts/packages.sh
source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" || exit 1

icon_sizes=(16 32 48 64 128 256)

work=$(mktemp -d /tmp/laborion-package.XXXXXX)
# shellcheck source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
cleanup() {
  if [ "$failed" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "Unpacked package and tool output kept in $work" >&2
  fi
}
trap cleanup EXIT

finish() {
  report_checks
  exit
}

# --- Build ---------------------------------------------------------------------------------

if ! "$root/scripts/build-package.sh" >"$work/build.log" 2>&1; then
  fail "scripts/build-package.sh: $(tail -n 20 "$work/build.log")"
  finish
fi
deb=$(tail -n 1 "$work/build.log")
field() { dpkg-deb --field "$deb" "$1"; }
version=$(field Version)
arch=$(dpkg --print-architecture)
if [ "$(basename "$deb")" = "laborion_${version}_${arch}.deb" ]; then
  pass "the package is named laborion_${version}_${arch}.deb ($(stat -c %s "$deb") bytes)"
else
  fail "the package is named $(basename "$deb"), not laborion_${version}_${arch}.deb"
fi

# --- Control fields ------------------------------------------------------------------------

depends=$(field Depends)
# The glyphs are compiled in: FreeType is needed to build, never to run.
if grep -q 'libsdl2' <<<"$depends" && grep -q 'libpng' <<<"$depends" &&
   ! grep -q 'freetype' <<<"$depends"; then
  pass "Depends from dpkg-shlibdeps names SDL2 and libpng, not FreeType: $depends"
else
  fail "Depends: '$depends' (libsdl2 and libpng wanted, no freetype)"
fi
if [ "$(field Package)" = laborion ] && [ "$(field Section)" = science ] &&
   [ -n "$(field Maintainer)" ] && [ "$(field Description | wc -l)" -ge 3 ]; then
  pass "Package, Section science, Maintainer and a described package"
else
  fail "control fields: $(dpkg-deb --field "$deb" Package Section Maintainer Description)"
fi

# Owned by root and kept under /usr.
dpkg-deb --contents "$deb" >"$work/contents.txt"
if awk '$2 != "root/root" || $6 !~ /^\.\/usr\// { bad = 1; print } END { exit bad }' \
     "$work/contents.txt" >"$work/strays.txt"; then
  pass "every file belongs to root/root and lies under /usr"
else
  fail "files not root's or outside /usr: $(head -n 5 "$work/strays.txt")"
fi

# --- The unpacked program --------------------------------------------------------------------

tree=$work/root
dpkg-deb --extract "$deb" "$tree"
program=$tree/usr/bin/laborion
expected=$'塩酸（ 23.90）ｍｌに　水を（ 76.09）ｍｌたしてください。\nこの塩酸の規定度は（ 2.868）になります。'
answer=$(cd "$work" && "$program" calc hcl 10 100 2>&1)
if [ "$answer" = "$expected" ]; then
  pass "the unpacked laborion calc hcl 10 100 prints the two answer sentences"
else
  fail "the unpacked laborion calc hcl 10 100 printed: $answer"
fi
if [ "$("$program" --version 2>&1)" = "laborion $version" ]; then
  pass "the program's --version is the package's version $version"
else
  fail "the program says '$("$program" --version 2>&1)', the package is version $version"
fi

# --- Desktop entry, icon name and AppStream metadata ---------------------------------------

desktops=("$tree"/usr/share/applications/*.desktop)
desktop=${desktops[0]}
id=$(basename "$desktop" .desktop)
if [ ${#desktops[@]} -ne 1 ] || ! [ -f "$desktop" ]; then
  fail "one desktop entry wanted in /usr/share/applications, found: ${desktops[*]}"
elif desktop-file-validate "$desktop" >"$work/desktop.txt" 2>&1 &&
     ! grep -Eq ': (error|warning):' "$work/desktop.txt"; then
  # A hint stays: Education and Science are both main categories, on purpose.
  pass "desktop-file-validate $id.desktop: no error or warning"
else
  fail "desktop-file-validate: $(cat "$work/desktop.txt")"
fi
# A key of the [Desktop Entry] group (the actions' groups have keys of the same names).
entry() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$desktop"; }
if [ "$(entry Icon)" = "$id" ] && [ "$(entry Exec)" = laborion ] && [ -x "$program" ] &&
   [ "$(entry Categories)" = "Education;Science;Chemistry;" ] && [ -n "$(entry 'Name\[ja\]')" ] &&
   [ -n "$(entry 'Comment\[ja\]')" ] && [ -n "$(entry 'GenericName\[ja\]')" ]; then
  pass "the entry starts laborion, shows the icon $id, has Japanese texts and the categories"
else
  fail "desktop entry fields: $(grep -E '^(Exec|Icon|Categories|Name|Comment|GenericName)' "$desktop")"
fi

# The actions open the installed site's pages in the default browser: each through a page of
# its own, which sends the browser on to its view of index.html (xdg-open drops a #fragment).
# ID, Name, Name[ja], the page, the view.
actions=("card|Preparation card|準備カード|card.html|#card"
         "lesson|A lesson's preparation|授業の準備|lesson.html|#lesson")
action() { sed -n "/^\[Desktop Action $1\]/,/^\[/s/^$2=//p" "$desktop"; }
site=$tree/usr/share/laborion/web
ids=""
for row in "${actions[@]}"; do
  IFS='|' read -r action_id name name_ja page view <<<"$row"
  ids+="$action_id;"
  action_exec=$(action "$action_id" Exec)
  # Where the page sends the browser: its refresh and its script must agree.
  refresh=$(grep -o 'url=[^"]*' "$site/$page" 2>/dev/null | sed 's/^url=//')
  replaced=$(grep -o "location.replace([\"'][^\"']*" "$site/$page" 2>/dev/null | sed "s/^location.replace(.//")
  if [ "$(action "$action_id" Name)" = "$name" ] &&
     [ "$(action "$action_id" 'Name\[ja\]')" = "$name_ja" ] &&
     [ "$action_exec" = "xdg-open /usr/share/laborion/web/$page" ] &&
     [ "$refresh" = "index.html$view" ] && [ "$replaced" = "index.html$view" ]; then
    pass "the entry's action $name_ja opens /usr/share/laborion/web/$page, which opens index.html$view"
  else
    fail "the action $action_id: Exec=$action_exec, $page sends to '$refresh' and '$replaced'"
  fi
done
if [ "$(entry Actions)" = "$ids" ]; then
  pass "the entry's actions are $ids"
else
  fail "the entry's Actions=$(entry Actions), wanted $ids"
fi
missing_site=()
for file in index.html card.html card.js card.css lesson.html lesson.js lesson.css page.js \
    laborion.css laborion.js laborion-card.wasm laborion-card-wasm.js sw.js; do
  [ -s "$site/$file" ] || missing_site+=("$file")
done
if [ ${#missing_site[@]} -eq 0 ] && [ "$(field Recommends)" = xdg-utils ]; then
  pass "the site lies in /usr/share/laborion/web; the package recommends xdg-utils"
else
  fail "the installed site lacks: ${missing_site[*]}; Recommends: $(field Recommends)"
fi

metainfo=$tree/usr/share/metainfo/$id.metainfo.xml
if ! [ -f "$metainfo" ]; then
  fail "no /usr/share/metainfo/$id.metainfo.xml"
elif appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 &&
     appstreamcli validate-tree --no-net "$tree" >>"$work/appstream.txt" 2>&1; then
  pass "appstreamcli validate and validate-tree --no-net: $id.metainfo.xml"
else
  fail "appstreamcli: $(cat "$work/appstream.txt")"
fi
if grep -q "<id>$id</id>" "$metainfo" &&
   grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" &&
   grep -q '<binary>laborion</binary>' "$metainfo" &&
   grep -q "<release version=\"$version\"" "$metainfo"; then
  pass "the metadata names $id, launches $id.desktop, provides laborion, lists release $version"
else
  fail "the metadata does not match the entry, the program or version $version"
fi

# --- Manual page ---------------------------------------------------------------------------

manual=$tree/usr/share/man/man1/laborion.1.gz
if ! gzip -t "$manual" 2>"$work/gzip.txt"; then
  fail "the manual page laborion.1.gz: $(cat "$work/gzip.txt")"
else
  zcat "$manual" | groff -k -man -Tutf8 -ww -z 2>"$work/groff.txt"
  if [ -s "$work/groff.txt" ]; then
    fail "groff -man -ww warns about the manual page: $(head -n 5 "$work/groff.txt")"
  else
    pass "the manual page formats with groff -man -ww without a warning"
  fi
  # Plain text: no overstriking for bold or underline.
  zcat "$manual" | groff -k -man -Tutf8 -P-cbou 2>/dev/null >"$work/manual.txt"
  # Every option and calc reagent the program's usage text names, and every exit status.
  help=$("$program" --help)
  missing=()
  for word in $(grep -oE -- '--[a-z]+' <<<"$help" | sort -u) \
              $(sed -n 's/^calc REAGENT is one of \(.*\)\.$/\1/p' <<<"$help" | tr -d ,); do
    grep -qF -- "$word" "$work/manual.txt" || missing+=("$word")
  done
  for section in OPTIONS "KEYS IN THE WINDOW" "THE CALC COMMAND" "HEADLESS SCRIPTS" \
                 "EXIT STATUS"; do
    grep -q "^$section" "$work/manual.txt" || missing+=("section $section")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    pass "the manual page covers every option and reagent of --help, keys, scripts, statuses"
  else
    fail "the manual page lacks: ${missing[*]}"
  fi
fi

# --- Icons ---------------------------------------------------------------------------------

wrong=()
for size in "${icon_sizes[@]}"; do
  png=$tree/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  kind=$(file -b "$png" 2>&1)
  [[ $kind == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || wrong+=("$size: $kind")
done
if [ ${#wrong[@]} -eq 0 ]; then
  pass "hicolor icons $id.png at ${icon_sizes[*]}: RGBA PNGs of their size"
else
  fail "icons: ${wrong[*]}"
fi

# --- Lintian, the files it asks for, and the README's figure --------------------------------

if ! lintian --fail-on none --info "$deb" >"$work/lintian.txt" 2>&1; then
  fail "lintian did not run: $(head -n 5 "$work/lintian.txt")"
elif grep -E '^[EWX]: ' "$work/lintian.txt" >"$work/lintian-bad.txt"; then
  fail "lintian: $(head -n 10 "$work/lintian-bad.txt")"
else
  pass "lintian: no error, warning or experimental tag ($(grep -c '^[IP]: ' "$work/lintian.txt") infos)"
fi
doc=$tree/usr/share/doc/laborion
if grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
     "$doc/copyright" && grep -q '^License: Expat' "$doc/copyright" &&
   grep -q 'MIT License' "$root/LICENSE" && grep -qi 'shinonome' "$doc/copyright" &&
   zcat "$doc/changelog.gz" | head -n 1 | grep -q "^laborion ($version) "; then
  pass "copyright (machine-readable: Expat as LICENSE, the compiled-in font's) and changelog $version"
else
  fail "copyright or changelog: $(head -n 3 "$doc/copyright" 2>&1)"
fi
if [ -x "$tree/usr/libexec/laborion/laborion-window" ] && ! [ -e "$tree/usr/lib/laborion" ]; then
  pass "the window program lies in /usr/libexec/laborion/"
else
  fail "the window program: $(grep laborion-window "$work/contents.txt")"
fi
size=$(stat -c %s "$deb")
figure=$(sed -n 's/.*laborion_1.0.0_amd64.deb` (about \([0-9]*\) KB.*/\1/p' "$root/README.md")
if [ -n "$figure" ] && [ $((size / 1000)) -ge $((figure * 9 / 10)) ] &&
   [ $((size / 1000)) -le $((figure * 11 / 10)) ]; then
  pass "README's 'about $figure KB' is true: the package is $((size / 1000)) KB"
else
  fail "README says about '${figure}' KB, the package is $((size / 1000)) KB: update README.md"
fi

# --- The launcher without /proc (a container, a chroot) ---------------------------------------

# Started by its path, it finds the window program from argv[0], never the one planted in the
# current folder. Needs root and a mount namespace (CI is root).
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  mkdir "$work/plant"
  printf '#!/bin/sh\necho planted >"%s/ran"\n' "$work" >"$work/plant/laborion-window"
  chmod +x "$work/plant/laborion-window"
  (cd "$work/plant" && unshare -m sh -c 'mount -t tmpfs none /proc &&
    exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=none "$1"' _ \
    "$program" >"$work/noproc.out" 2>"$work/noproc.err")
  status=$?
  if ! [ -e "$work/ran" ] && [ $status = 3 ] && grep -q "cannot open a window" "$work/noproc.err"; then
    pass "without /proc laborion starts its own window program, not ./laborion-window"
  else
    fail "without /proc: status $status, planted run: $(cat "$work/ran" 2>&1), $(head -c 300 "$work/noproc.err")"
  fi
else
  echo "SKIP: the launcher without /proc needs root and unshare -m"
fi

finish
