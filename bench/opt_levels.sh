#!/usr/bin/env bash
# What the optimisation level of the C++ core costs and pays: for each
# level, a clean build of the derive crate (CPU = user + sys, and wall
# seconds, fresh target directory) and the time rustc takes to expand a
# generated crate of many items deriving both traits, less the time for the
# same crate without the derives, per input token.
#   bench/opt_levels.sh [structs] [fields per struct] [rounds]
# VARNU_OPT_LEVELS lists the levels (default: -O1 -O2 -Os).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
structs="${1:-300}"
fields="${2:-20}"
rounds="${3:-5}"
export PATH="/root/.cargo/bin:$PATH"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shellcheck source=bench/items.sh
. "$root/bench/items.sh"
{
    echo '#![allow(dead_code)]'
    echo 'use varnu::{Deserialize, Serialize};'
    items "$structs" "$fields" "#[derive(Serialize, Deserialize)]" '#[varnu(rename_all = "camelCase")]'
} >"$work/with.rs"
{
    echo '#![allow(dead_code)]'
    items "$structs" "$fields"
} >"$work/without.rs"
tokens=$(tr -s ' \t\n' '\n' <"$work/with.rs" | grep -c . || true)

# <rustc args...>: the fastest of `rounds` runs, in seconds.
fastest() {
    local best=""
    for ((r = 0; r < rounds; r++)); do
        local start end
        start=$(date +%s.%N)
        rustc --edition 2021 --crate-type lib --emit metadata --out-dir "$work/out" "$@" >/dev/null 2>&1 ||
            rustc --edition 2021 --crate-type lib --emit metadata --out-dir "$work/out" "$@"
        end=$(date +%s.%N)
        best=$(awk -v a="$best" -v b="$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')" \
            'BEGIN { print (a == "" || b < a) ? b : a }')
    done
    echo "$best"
}

printf '%-6s %12s %12s %14s %18s\n' level "build cpu s" "build wall s" "expand ms" "derive ns/token"
for level in ${VARNU_OPT_LEVELS:--O1 -O2 -Os}; do
    target="$work/target$level"
    /usr/bin/time -f '%U %S %e' -o "$work/time" env CXXFLAGS="$level" \
        cargo build --offline -q --release -p varnu --features derive --manifest-path "$root/Cargo.toml" \
        --target-dir "$target" >/dev/null
    read -r user sys wall <"$work/time"
    deps="$target/release/deps"
    rlib="$(ls -t "$deps"/libvarnu-*.rlib | head -n 1)"
    with=$(fastest -L "dependency=$deps" --extern varnu="$rlib" "$work/with.rs")
    without=$(fastest "$work/without.rs")
    awk -v l="$level" -v u="$user" -v s="$sys" -v w="$wall" -v a="$with" -v b="$without" -v t="$tokens" \
        'BEGIN { printf "%-6s %12.2f %12.2f %14.1f %18.1f\n", l, u + s, w, (a - b) * 1000, (a - b) * 1e9 / t }'
    rm -rf "$target"
done
echo "($structs items of $fields fields, about $tokens input tokens; build = varnu with its derive, release;"
echo " fastest of $rounds expansions; load average now: $(cut -d' ' -f1-3 /proc/loadavg))"
