#!/bin/sh
# Installs what is missing, builds, and plays or tests.
#   ./make.sh play            install, build, open the game window
#   ./make.sh test            install, build, run every test
#   ./make.sh test --sanitize the same with address + undefined sanitizers (build-asan/)
#   ./make.sh test --release  the same in the Release configuration (build-release/)
#   ./make.sh build [--release|--sanitize]  install and build only
#   ./make.sh fuzz [SECONDS]  the fuzz harnesses (clang, build-fuzz/), SECONDS each (default 600)
#   ./make.sh soak [SECONDS]  random input on every scene, sanitizer build (default 3600 s each)
#   ./make.sh install [PKG..] install what is missing (and these extra packages)
set -eu
cd "$(dirname "$0")"

PACKAGES="cmake ninja-build g++ lld pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libgl1-mesa-dri libegl-mesa0 libegl-dev \
libbullet-dev librecast-dev libssl-dev nlohmann-json3-dev \
libfreetype-dev libharfbuzz-dev libfribidi-dev libicu-dev libstb-dev \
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

# Warnings are errors here (HL_WERROR); a plain CMake build only shows them.
# The linker is lld (HL_LLD), which links the test binaries several times faster.
build() {
  dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DHL_WERROR=ON -DHL_LLD=ON "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

# The build folder of a configuration: build/, or one of the two variants. The
# benchmarks are built in build/ only (HL_BENCHMARKS=ON in the environment
# builds them in a variant too); HL_UNIT_TESTS=OFF leaves out the GoogleTest
# binaries and fuzz replays (CI's Release run: the e2e scripts and soaks only);
# HL_LINE_TABLES=ON keeps only line tables as debug information (CI).
# The two variants are unity builds (CMake's UNITY_BUILD: a target's sources
# compiled 16 to a file), which parse the big headers a sixteenth as often;
# build/ compiles every file on its own, so a missing include still shows.
configure() {
  benchmarks=-DHL_BENCHMARKS=${HL_BENCHMARKS:-OFF}
  units=-DHL_UNIT_TESTS=${HL_UNIT_TESTS:-ON}
  lines=-DHL_LINE_TABLES=${HL_LINE_TABLES:-OFF}
  unity="-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16"
  case "${1:-}" in
    --sanitize) dir=build-asan;    set -- -DHL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug "$benchmarks" "$units" "$lines" $unity ;;
    --release)  dir=build-release; set -- -DCMAKE_BUILD_TYPE=Release "$benchmarks" "$units" "$lines" $unity ;;
    "")         dir=build;         set -- -DHL_BENCHMARKS=${HL_BENCHMARKS:-ON} "$units" "$lines" ;;
    *) echo "$0: unknown configuration $1" >&2; exit 2 ;;
  esac
  build "$dir" "$@"
}

mode=${1:-build}
[ $# -gt 0 ] && shift
if [ "$mode" = install ]; then
  install_missing "$@"
  exit 0
fi
install_missing
case "$mode" in
  build) configure "$@" ;;
  play)  configure; exec build/hollow "$@" ;;
  test)
    configure "$@"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
      ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 600
    ;;
  fuzz)
    install_missing clang-14 libc++-14-dev libc++abi-14-dev
    tools/fuzz/run.sh --seconds "${1:-600}"
    ;;
  soak)
    configure --sanitize
    status=0
    for scene in assets/Scenes/*.scene.json; do
      name=$(basename "$scene" .scene.json)
      work=$dir/soak/$name
      rm -rf "$work"
      mkdir -p "$work/save" "$work/home"
      echo "== soak $name (${1:-3600} s, seed ${SOAK_SEED:-1}; log in $work/log.txt)"
      HOME="$PWD/$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$dir/hollow" --headless --soak "${1:-3600}" --scene "$name" --seed "${SOAK_SEED:-1}" \
        --save-dir "$work/save" >"$work/out.txt" 2>"$work/log.txt" || { status=$?; echo "soak $name: exit $status"; }
      tail -1 "$work/out.txt"
    done
    exit $status
    ;;
  *) echo "usage: $0 play|test [--sanitize|--release]|build [--sanitize|--release]|fuzz [SECONDS]|soak [SECONDS]|install [PKG...]" >&2; exit 2 ;;
esac
