#!/bin/sh
# Installs what is missing, builds, and plays or tests.
#   ./make.sh play            install, build, open the game window
#   ./make.sh test            install, build, run every test
#   ./make.sh test --sanitize the same with address + undefined sanitizers
#   ./make.sh build           install and build only
#   ./make.sh install [PKG..] install what is missing (and these extra packages)
set -eu
cd "$(dirname "$0")"

PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libgl1-mesa-dri libegl-mesa0 libegl-dev \
libbullet-dev librecast-dev libssl-dev nlohmann-json3-dev \
libfreetype-dev libharfbuzz-dev libfribidi-dev libstb-dev \
fonts-noto-core fonts-noto-cjk fonts-dejavu-core xvfb xdotool xauth"

install_missing() {
  missing=""
  for p in $PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$missing"
  if [ "$(id -u)" = 0 ]; then
    sh -c "$line"
  else
    echo "Missing packages. Run as root, then run this again:"
    echo "  sudo sh -c '$line'"
    exit 1
  fi
}

build() {
  dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

mode=${1:-build}
[ $# -gt 0 ] && shift
if [ "$mode" = install ]; then
  install_missing "$@"
  exit 0
fi
install_missing
case "$mode" in
  build) build build ;;
  play)  build build; exec build/hollow "$@" ;;
  test)
    if [ "${1:-}" = "--sanitize" ]; then
      build build-asan -DHL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
      dir=build-asan
    else
      build build
      dir=build
    fi
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
      ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 600
    ;;
  *) echo "usage: $0 play|test [--sanitize]|build|install [PKG...]" >&2; exit 2 ;;
esac
