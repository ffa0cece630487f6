#!/bin/sh
# Builds a fuzz target and runs it for SECONDS under ASan and UBSan.
#   fuzz/run.sh SECONDS [parse|derive]
# FUZZ_NO_BUILD=1 reuses the last build (the derive target takes minutes).
# The corpus grows in fuzz/corpus-<target>/ (not committed), seeded from
# fuzz/seeds/. Crashes are written to fuzz/corpus-crash-<target>/ (not committed either).
#
# The build, without CMake (from the repository root):
#   clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. \
#     fuzz/fuzz_parse.cpp platform/tokens/*.cpp platform/quote/*.cpp platform/syntax/*.cpp \
#     -o fuzz_parse
# and for the derive target add src/*.cpp src/*/*.cpp src/*/*/*.cpp (every
# source of the core except the bridge's C interface).
set -eu

seconds=${1:?usage: fuzz/run.sh SECONDS [parse|derive]}
target=${2:-parse}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-/tmp/varnu-fuzz}
mkdir -p "$build" "$root/fuzz/corpus-$target" "$root/fuzz/corpus-crash-$target"

cd "$root"
sources="fuzz/fuzz_$target.cpp $(ls platform/tokens/*.cpp platform/quote/*.cpp platform/syntax/*.cpp 2>/dev/null)"
if [ "$target" = derive ]; then
    sources="$sources $(find src -name '*.cpp' ! -name abi.cpp | sort)"
fi
if [ "${FUZZ_NO_BUILD:-0}" != 1 ] || [ ! -x "$build/fuzz_$target" ]; then
    # shellcheck disable=SC2086
    clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
        -fno-sanitize-recover=undefined -I. $sources -o "$build/fuzz_$target"
fi

"$build/fuzz_$target" \
    -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=4096 \
    -dict=fuzz/rust.dict -print_final_stats=1 \
    -artifact_prefix="fuzz/corpus-crash-$target/" \
    "fuzz/corpus-$target" fuzz/seeds
