# Debian packages of the build, shared by run.sh and test.sh.
BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libfreetype-dev libpng-dev xfonts-shinonome
                dpkg-dev file)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev desktop-file-utils appstream groff-base python3 time)
# The browser suite (tests/web/run.sh): Chromium, Node.js, and poppler's pdftoppm to look at
# the printed page.
WEB_TEST_PACKAGES=(chromium nodejs poppler-utils)
# The real-window suite (tests/window/run.sh): virtual X server, input, read-backs, clipboard.
WINDOW_TEST_PACKAGES=(xvfb xdotool x11-apps openbox wmctrl xclip python3)
