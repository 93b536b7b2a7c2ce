#!/bin/sh
# Compiles every source of ours (engine, game, app, tools and the fuzz
# harnesses) with clang and libc++, the library family of the web build, so
# that nothing outside the portable subset slips in. Needs clang-14,
# libc++-14-dev, libc++abi-14-dev and lld.
#
# This is the one clang build of the repository: tools/fuzz/run.sh links and
# runs its fuzz harnesses, so CI compiles everything with clang once. Its
# flags are the build's own plus libc++: each file gets the warnings of
# cmake/hollow.cmake (as errors), its include scopes and its definitions, and
# the sanitizers and coverage of HL_FUZZ. Only the object files are built
# here; the folder is build-fuzz/, JOBS sets the number of compilers (one per
# core by default).
set -eu
cd "$(dirname "$0")/../.."
CXX=${CXX:-clang++-14}
CC=${CC:-clang-14}
dir=build-fuzz
if ! command -v "$CXX" >/dev/null; then
  echo "portability check: $CXX is missing" >&2
  exit 1
fi
# -O1 with line tables: what the sanitizers' reports need (file and line in
# every frame), about a third less compiling than -O2 with full debug info.
cmake -S . -B "$dir" -G Ninja -DHL_FUZZ=ON -DHL_TESTS=OFF -DHL_WERROR=ON -DHL_LLD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_FLAGS=-stdlib=libc++ >/dev/null
objects=$(ninja -C "$dir" -t targets all | sed -n 's/^\([^:]*\.o\): .*/\1/p')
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
