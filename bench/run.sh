#!/usr/bin/env bash
# Bridge benchmark through real rustc: a generated crate with many large
# derive inputs is compiled with #[derive(Bench)] once per rebuild route, and
# the bridge's cost is printed (for two output shapes: field identifiers at
# their input spans, as generated code has them, and everything at the call
# site) per input token (flattening into the byte
# buffer) and per output token (rebuilding the core's answer).
#   bench/run.sh [structs] [fields per struct] [rounds]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
structs="${1:-200}"
fields="${2:-40}"
rounds="${3:-5}"
export PATH="/root/.cargo/bin:$PATH"
export CARGO_TARGET_DIR="${CARGO_TARGET_DIR:-$root/target}"

cargo build --offline --release -p varnu_bench --manifest-path "$root/Cargo.toml" >&2
macro="$(ls -t "$CARGO_TARGET_DIR"/release/deps/libvarnu_bench-*.so | head -n 1)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/items.sh
. "$root/bench/items.sh"
{
    echo '#![allow(dead_code)]'
    echo 'use varnu_bench::Bench;'
    items "$structs" "$fields" "#[derive(Bench)]"
} >"$work/input.rs"

for shape in spanned call_site; do
for route in ${VARNU_BENCH_ROUTES:-token text text:8 text:16 text:32}; do
    for ((r = 0; r < rounds; r++)); do
        VARNU_BENCH_SHAPE=$shape VARNU_BENCH_ROUTE=$route VARNU_BENCH_OUT="$work/log" rustc --edition 2021 --crate-type lib \
            --emit metadata --out-dir "$work" --extern varnu_bench="$macro" "$work/input.rs"
    done
done
done

echo "$structs derive inputs of $fields fields, $rounds rounds per route"
awk '{ inp[$1] += $2; outp[$1] += $3; fl[$1] += $4; core[$1] += $5; rb[$1] += $6 }
     END {
       printf "%-24s %14s %14s %16s %16s\n", "route/shape", "in tokens", "out tokens", "ns/input token", "ns/output token"
       for (r in inp)
         printf "%-24s %14d %14d %16.1f %16.1f\n", r, inp[r], outp[r], fl[r] / inp[r], rb[r] / outp[r]
       for (r in inp)
         printf "(%s: core %.1f ns per input token)\n", r, core[r] / inp[r]
     }' "$work/log"
