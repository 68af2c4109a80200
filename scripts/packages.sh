# Debian packages of the build, shared by run.sh and test.sh.
BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libfreetype-dev libpng-dev xfonts-shinonome)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev)
