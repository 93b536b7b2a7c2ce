#!/bin/sh
# Compiles every source of ours (engine, game, app, tools) with clang and
# libc++, the library family of the web build, so that nothing outside the
# portable subset slips in. Needs clang-14, libc++-14-dev and libc++abi-14-dev.
#
# The flags are the build's own: a configure step with clang gives each file
# the warnings of cmake/hollow.cmake (as errors), its include scopes and its
# definitions, and only the object files are built (nothing is linked against
# libc++). The folder is build-portability/ unless PORTABILITY_BUILD says;
# JOBS sets the number of compilers (one per core by default).
set -eu
cd "$(dirname "$0")/../.."
CXX=${CXX:-clang++-14}
dir=${PORTABILITY_BUILD:-build-portability}
if ! command -v "$CXX" >/dev/null; then
  echo "portability check: $CXX is missing" >&2
  exit 1
fi
# Debug with its flags emptied: no optimiser, no debug info, the fastest compile.
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG= -DHL_WERROR=ON -DHL_TESTS=OFF >/dev/null
objects=$(ninja -C "$dir" -t targets all | sed -n 's/^\(\(engine\|game\|app\|tools\)\/[^:]*\.o\): .*/\1/p')
if [ -z "$objects" ]; then
  echo "portability check: no object files found in $dir" >&2
  exit 1
fi
# One argument per object file; ninja prints each failing file's errors whole.
# shellcheck disable=SC2086
if ! ninja -C "$dir" -k 0 -j "${JOBS:-$(nproc)}" $objects; then
  echo "portability check: some files do not compile with clang and libc++" >&2
  exit 1
fi
echo "portability check: every source compiles with clang and libc++"
