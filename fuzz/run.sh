#!/bin/sh
# Builds a fuzz target and runs it for SECONDS under ASan and UBSan.
#   fuzz/run.sh SECONDS [parse|derive|wire]
# The target is built first by fuzz/build.sh (in FUZZ_BUILD_DIR, default
# /tmp/varnu-fuzz); FUZZ_NO_BUILD=1 reuses the last build.
# The corpus grows in fuzz/corpus-<target>/ (not committed), seeded from
# fuzz/seeds/ and fuzz/seeds-<target>/, with fuzz/rust.dict and
# fuzz/<target>.dict, where those exist. Crashes are
# written to fuzz/corpus-crash-<target>/ (not committed either).
set -eu

seconds=${1:?usage: fuzz/run.sh SECONDS [parse|derive|wire]}
target=${2:-parse}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-/tmp/varnu-fuzz}
mkdir -p "$root/fuzz/corpus-$target" "$root/fuzz/corpus-crash-$target"

cd "$root"
if [ "${FUZZ_NO_BUILD:-0}" != 1 ] || [ ! -x "$build/fuzz_$target" ]; then
    sh "$root/fuzz/build.sh" "fuzz_$target"
fi

# A target's own seeds and dictionary come on top of the shared ones.
seeds=fuzz/seeds
[ -d "fuzz/seeds-$target" ] && seeds="$seeds fuzz/seeds-$target"
dict="$build/fuzz_$target.dict"
cat fuzz/rust.dict >"$dict"
[ -f "fuzz/$target.dict" ] && cat "fuzz/$target.dict" >>"$dict"
# shellcheck disable=SC2086
"$build/fuzz_$target" \
    -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=4096 \
    -dict="$dict" -print_final_stats=1 \
    -artifact_prefix="fuzz/corpus-crash-$target/" \
    "fuzz/corpus-$target" $seeds
