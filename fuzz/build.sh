#!/bin/sh
# Builds fuzz targets: fuzz/fuzz_<name>.cpp, by CMake with clang
# (-DVARNU_FUZZ=ON) against the whole core, so they see every source the
# other builds see; incremental, in FUZZ_BUILD_DIR (default /tmp/varnu-fuzz).
#   fuzz/build.sh [fuzz_<name>...]    (no name: every target)
# FUZZ_CXX names the compiler (default clang++); CMAKE_BUILD_PARALLEL_LEVEL
# bounds the parallel compiles.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-/tmp/varnu-fuzz}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DVARNU_FUZZ=ON >/dev/null
if [ $# -gt 0 ]; then
    for target in "$@"; do cmake --build "$build" --target "$target"; done
else
    cmake --build "$build"
fi
