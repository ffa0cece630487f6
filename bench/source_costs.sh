#!/usr/bin/env bash
# What each source of the core adds to the build of a unity unit: the CPU
# seconds (user + sys) of compiling it alone, less those of compiling just
# its #include lines (the headers, which a unit reads once for all its
# sources), the least of a few runs, with the flags bridge/build.rs uses for
# GCC. Writes source_costs.txt at the repository root, by which
# bridge/build.rs balances its unity units (a source missing there is
# weighed by its size). Rerun when sources are added or their cost changes
# much; the figures are relative, so the load of the machine matters little.
#   bench/source_costs.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
cd "$root"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=scripts/core_sources.sh
. "$root/scripts/core_sources.sh"

# <source> <runs> <work dir> <root>: prints "<cost> <source>".
measure() {
    set -euo pipefail
    local source="$1" runs="$2" work="$3" root="$4"
    # shellcheck source=scripts/core_sources.sh
    . "$root/scripts/core_sources.sh"
    local flags=("${core_gcc_flags[@]}" -O1)
    local name="${source//\//__}"
    grep -E '^\s*#\s*include' "$source" >"$work/$name.includes.cpp" || true
    # <file>: the least CPU seconds of the runs.
    least() {
        local best="" r t
        for ((r = 0; r < runs; r++)); do
            /usr/bin/time -f '%U %S' -o "$work/$name.time" g++ "${flags[@]}" -I "$root" -I "$root/$(dirname "$source")" \
                -c "$1" -o "$work/$name.o"
            t=$(awk '{ print $1 + $2 }' "$work/$name.time")
            if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$t"; fi
        done
        echo "$best"
    }
    local full headers
    full=$(least "$source")
    headers=$(least "$work/$name.includes.cpp")
    awk -v f="$full" -v h="$headers" -v s="$source" 'BEGIN { c = f - h; if (c < 0.01) c = 0.01; printf "%.2f %s\n", c, s }'
}
export -f measure

core_sources "$root" | xargs -P "$(nproc)" -I{} bash -c 'measure "$1" "$2" "$3" "$4"' _ {} "$runs" "$work" "$root" >"$work/costs"
{
    echo "# CPU seconds each source of the core adds to a unity unit, written by bench/source_costs.sh"
    echo "# (load average $(cut -d' ' -f1-3 /proc/loadavg)); bridge/build.rs balances its units by them."
    sort -k2 "$work/costs"
} >source_costs.txt
awk '!/^#/ { n++; total += $1 } END { printf "%d sources, %.1f s in all\n", n, total }' source_costs.txt
