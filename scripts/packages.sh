# Debian packages of the build, shared by run.sh and test.sh.
BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libfreetype-dev libpng-dev xfonts-shinonome)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev)
# The real-window suite (tests/window/run.sh): virtual X server, input, read-backs, clipboard.
WINDOW_TEST_PACKAGES=(xvfb xdotool x11-apps openbox wmctrl xclip python3)
