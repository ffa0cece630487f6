#!/usr/bin/env bash
# What the optimisation level of the C++ core costs and pays: for each
# level, a clean build of the derive crate (CPU = user + sys, and wall
# seconds, fresh target directory) and the time rustc takes to expand a
# generated crate of many items deriving both traits, less the time for the
# same crate without the derives, per input token (CPU seconds, user + sys).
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
# Identifiers, numbers, lifetimes, strings and single punctuation marks.
tokens=$(grep -oE "[A-Za-z_][A-Za-z0-9_#]*|[0-9]+|'[a-z]+|\"[^\"]*\"|[^[:space:]]" "$work/with.rs" | wc -l)

# <rustc args...>: CPU seconds (user + sys) of one expansion.
expand_cpu() {
    /usr/bin/time -f '%U %S' -o "$work/expand-time" \
        rustc --edition 2021 --crate-type lib --emit metadata --out-dir "$work/out" "$@" >/dev/null
    awk '{ print $1 + $2 }' "$work/expand-time"
}

# Builds first, then the expansions of all levels in turn, round after
# round, so a change of load on the machine weighs on every level alike.
levels="${VARNU_OPT_LEVELS:--O1 -O2 -Os}"
for level in $levels; do
    target="$work/target$level"
    /usr/bin/time -f '%U %S %e' -o "$work/build$level" env CXXFLAGS="$level" \
        cargo build --offline -q --release -p varnu --features derive --manifest-path "$root/Cargo.toml" \
        --target-dir "$target" >/dev/null
done
for ((r = 0; r < rounds; r++)); do
    expand_cpu "$work/without.rs" >>"$work/expand-none"
    for level in $levels; do
        deps="$work/target$level/release/deps"
        rlib="$(ls -t "$deps"/libvarnu-*.rlib | head -n 1)"
        expand_cpu -L "dependency=$deps" --extern varnu="$rlib" "$work/with.rs" >>"$work/expand$level"
    done
done

least() { sort -n "$1" | head -n 1; }
without=$(least "$work/expand-none")
printf '%-6s %12s %12s %16s %18s\n' level "build cpu s" "build wall s" "expand cpu ms" "derive ns/token"
for level in $levels; do
    read -r user sys wall <"$work/build$level"
    with=$(least "$work/expand$level")
    awk -v l="$level" -v u="$user" -v s="$sys" -v w="$wall" -v a="$with" -v b="$without" -v t="$tokens" \
        'BEGIN { printf "%-6s %12.2f %12.2f %16.1f %18.1f\n", l, u + s, w, (a - b) * 1000, (a - b) * 1e9 / t }'
done
echo "($structs items of $fields fields, $tokens input tokens; build = varnu with its derive, release,"
echo " fresh target directory; expansion = rustc on the items, less the same items without derives, least CPU"
echo " of $rounds rounds; load average now: $(cut -d' ' -f1-3 /proc/loadavg))"
