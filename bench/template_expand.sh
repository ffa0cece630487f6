#!/usr/bin/env bash
# Template expansion benchmark: builds bench/template_expand.cpp with the
# token and template layers at -O2 (the flags the derive is built with) and
# counts, with callgrind, the instructions of expanding one representative
# template (a braced-struct `serialize` impl of 12 fields) many times.
#   bench/template_expand.sh [expansions]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
expansions="${1:-2000}"
command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -g -I"$root" -o "$work/template_expand" "$root/bench/template_expand.cpp" \
    $(ls "$root"/platform/tokens/*.cpp "$root"/platform/quote/*.cpp)

"$work/template_expand" "$expansions"
valgrind --tool=callgrind --toggle-collect=bench_expand --callgrind-out-file="$work/callgrind.out" \
    "$work/template_expand" "$expansions" 2>"$work/valgrind.log" >/dev/null
instructions="$(awk '/^summary:/ { print $2 }' "$work/callgrind.out")"
[ -n "$instructions" ] || { cat "$work/valgrind.log" >&2; exit 1; }
awk -v total="$instructions" -v n="$expansions" \
    'BEGIN { printf "instructions per expansion: %.0f (%d expansions, %s in total)\n", total / n, n, total }'
