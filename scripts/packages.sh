# Every Debian package the project needs, by purpose: sourced by the scripts that build or
# test, which install what is missing with scripts/ensure-packages.sh. test.sh installs
# ALL_PACKAGES at once, before the suites start side by side.

# A program without a window (headless runs, the build machine's glyph table generator).
HEADLESS_PACKAGES=(cmake g++ make pkg-config libfreetype-dev libpng-dev xfonts-shinonome)
# The program with its SDL window (it watches its X connection through Xlib itself).
BUILD_PACKAGES=("${HEADLESS_PACKAGES[@]}" libsdl2-dev libx11-dev)
# Unit tests, benchmarks, the process-level tests (a Python driver, /usr/bin/time).
TEST_PACKAGES=(libgtest-dev libbenchmark-dev python3 time)
# libFuzzer: libclang-rt-dev follows the default clang and brings its fuzzer runtime
# (clang itself only recommends it).
FUZZ_PACKAGES=(clang libclang-rt-dev)
# The real window under a virtual X server, driven and read back, its clipboard read.
WINDOW_PACKAGES=(xvfb xdotool x11-apps openbox wmctrl xclip python3)
# Desktops' sound servers for the window's measurements (scripts/sound-servers.sh): PipeWire
# with WirePlumber and its PulseAudio server (on a session bus of their own), and PulseAudio;
# pactl asks either which sink is the default. No test needs them.
SOUND_BENCH_PACKAGES=(pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-pulse
                      wireplumber dbus-daemon)
# The Debian package (dpkg-shlibdeps needs dpkg-dev and file) and the checks of what it
# installs, lintian among them.
PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils appstream groff-base lintian)
# The style check (scripts/check-style.sh): Debian 12's clang-format and clang-tidy, 14.
STYLE_PACKAGES=(clang-format clang-tidy)
# The clean-machine check (scripts/check-clean-machine.sh) makes its Debian 12 root with these.
CLEAN_MACHINE_PACKAGES=(debootstrap)
# The browser build: Emscripten with the Node.js its tools run under, and the minifiers of the
# site's JavaScript and CSS (src/programs/web_minify.cjs).
WEB_PACKAGES=(emscripten nodejs node-terser node-clean-css)
# The browser test: Chromium, poppler's pdftoppm to look at the printed page, a Japanese font
# for the preparation card's screenshots and printed pages, and npm for the test's Node
# packages unless an npm is there.
WEB_TEST_PACKAGES=(chromium nodejs poppler-utils fonts-ipafont-gothic)
command -v npm >/dev/null 2>&1 || WEB_TEST_PACKAGES+=(npm)

ALL_PACKAGES=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
              "${WINDOW_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
              "${WEB_TEST_PACKAGES[@]}" "${STYLE_PACKAGES[@]}")
