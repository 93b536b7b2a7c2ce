#!/bin/sh
# Compiles every source of ours with clang and libc++ (syntax only), the
# library family of the web build, so that nothing outside the portable
# subset slips in. Needs clang-14, libc++-14-dev and libc++abi-14-dev.
set -eu
cd "$(dirname "$0")/../.."
CXX=${CXX:-clang++-14}
if ! command -v "$CXX" >/dev/null; then
  echo "portability check: $CXX is missing" >&2
  exit 1
fi
flags="-std=c++20 -stdlib=libc++ -fsyntax-only -I. -DHL_SOURCE_DIR=\".\" -DHL_BINARY_DIR=\".\"
  -Wall -Wextra -Wno-missing-field-initializers -Werror"
for inc in SDL2 bullet recastnavigation freetype2 harfbuzz fribidi stb glib-2.0; do
  flags="$flags -isystem /usr/include/$inc"
done
# One compiler per core; each file's errors are printed whole.
export CXX flags
if ! git ls-files 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp' 'tools/*.cpp' |
    xargs -P "$(nproc)" -I{} sh -c 'out=$($CXX $flags "{}" 2>&1) || { printf "== %s\n%s\n" "{}" "$out"; exit 1; }'; then
  echo "portability check: some files do not compile with clang and libc++" >&2
  exit 1
fi
echo "portability check: every source compiles with clang and libc++"
