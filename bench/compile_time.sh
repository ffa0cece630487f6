#!/usr/bin/env bash
# Clean-build cost of the derive crate beside the stack a token-based derive
# would bring instead (syn + quote + proc-macro2, Debian's librust-*-dev
# packages, reached through a cargo directory source; installed with apt when
# missing). Each side is the only dependency of an empty library crate, a
# proc-macro crate as a derive crate is (so both are built for the host with
# cargo's build-override settings), in a fresh target directory, for the dev
# and the release profile, several runs each. Prints CPU (user + sys of every process) and wall seconds, their
# medians, and the ratio derive / stack. Then the floors under the derive
# crate's figure: the Rust side of its build (build script and shim, from
# cargo's timings), the standard headers the core reads, and the whole core
# compiled as one translation unit (syntax check only, -O0, -O1) with the
# functions that unit instantiates, by family.
#   bench/compile_time.sh [runs]
# VARNU_SYN_FEATURES selects the stack's features (default: its defaults).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
export PATH="/root/.cargo/bin:$PATH"
registry=/usr/share/cargo/registry

# shellcheck source=scripts/install_missing.sh
. "$root/scripts/install_missing.sh"
# shellcheck source=scripts/core_sources.sh
. "$root/scripts/core_sources.sh"
if ! ls -d "$registry"/syn-1.* "$registry"/quote-1.* "$registry"/proc-macro2-1.* >/dev/null 2>&1; then
    install_missing librust-syn-dev librust-quote-dev librust-proc-macro2-dev >&2
fi
version() { basename "$(ls -d "$registry/$1"-[0-9]* | sort -V | tail -n 1)" | sed "s/^$1-//"; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# <dir> <name> <dependencies>
make_crate() {
    mkdir -p "$1/src" "$1/.cargo"
    printf '[package]\nname = "%s"\nversion = "0.0.0"\nedition = "2021"\n\n[lib]\nproc-macro = true\n\n[dependencies]\n%s\n' \
        "$2" "$3" >"$1/Cargo.toml"
    : >"$1/src/lib.rs"
    printf '[source.crates-io]\nreplace-with = "debian"\n\n[source.debian]\ndirectory = "%s"\n' "$registry" \
        >"$1/.cargo/config.toml"
}
features="${VARNU_SYN_FEATURES:+, default-features = false, features = [$VARNU_SYN_FEATURES]}"
make_crate "$work/derive" uses_derive "varnu_derive = { path = \"$root/bridge\" }"
make_crate "$work/stack" uses_stack "syn = { version = \"=$(version syn)\"$features }
quote = \"=$(version quote)\"
proc-macro2 = \"=$(version proc-macro2)\""

# <crate dir> <profile flag or empty>: prints "cpu wall" of one clean build.
measure() {
    local target="$work/target-$RANDOM$RANDOM"
    (cd "$1" && /usr/bin/time -f '%U %S %e' -o "$work/time" \
        cargo build --offline -q --timings $2 --target-dir "$target" >"$work/log" 2>&1) || {
        cat "$work/log" >&2
        exit 1
    }
    if [ -f "$target/cargo-timings/cargo-timing.html" ]; then
        cp "$target/cargo-timings/cargo-timing.html" "$work/timings-$(basename "$1").html"
    fi
    rm -rf "$target"
    awk '{ printf "%.2f %.2f\n", $1 + $2, $3 }' "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-8s %-14s %s\n' profile crate "runs: cpu s / wall s"
for profile in dev release; do
    flag=""
    [ "$profile" = release ] && flag=--release
    for side in derive stack; do
        : >"$work/$side.$profile"
        line=""
        for ((r = 0; r < runs; r++)); do
            read -r cpu wall < <(measure "$work/$side" "$flag")
            echo "$cpu $wall" >>"$work/$side.$profile"
            line="$line  $cpu/$wall"
        done
        printf '%-8s %-14s %s\n' "$profile" "$([ $side = derive ] && echo varnu_derive || echo syn+quote+pm2)" "$line"
    done
done
echo
printf '%-8s %10s %10s %10s %10s %9s %9s\n' profile "cpu derive" "cpu stack" "wall der." "wall st." "cpu x" "wall x"
for profile in dev release; do
    dc=$(cut -d' ' -f1 "$work/derive.$profile" | median)
    sc=$(cut -d' ' -f1 "$work/stack.$profile" | median)
    dw=$(cut -d' ' -f2 "$work/derive.$profile" | median)
    sw=$(cut -d' ' -f2 "$work/stack.$profile" | median)
    awk -v p="$profile" -v dc="$dc" -v sc="$sc" -v dw="$dw" -v sw="$sw" \
        'BEGIN { printf "%-8s %10.2f %10.2f %10.2f %10.2f %9.2f %9.2f\n", p, dc, sc, dw, sw, dc / sc, dw / sw }'
done
echo "(medians of $runs runs; load average now: $(cut -d' ' -f1-3 /proc/loadavg))"

echo
echo "floors under the derive crate's figure (one run each; CPU s = user + sys):"
# cargo's timings of the last derive build (release): the seconds of each unit it ran.
awk '/"target":/ { t = $0; sub(/.*"target": "/, "", t); sub(/",.*/, "", t) }
     /"duration":/ { d = $0; gsub(/[^0-9.]/, "", d); s[t] += d }
     END { printf "  rust side, wall s: build script %.2f, its run (the C++ core) %.2f, the shim %.2f\n",
                  s[" build-script"], s[" build-script (run)"], s[""] }' "$work/timings-derive.html"
mapfile -t sources < <(core_sources "$root" | sed "s|^|$root/|")
printf '#include "%s"\n' "${sources[@]}" >"$work/core.cpp"
core_dirs "$root" | sed "s|^|$root/|" | xargs -I{} find {} \( -name '*.cpp' -o -name '*.h' \) | xargs cat |
    grep -hE '^\s*#\s*include\s*<' | sort -u >"$work/std.cpp"
# <label> <flags...>: compiles the whole core as one unit and prints its CPU seconds.
one_unit() {
    local label="$1"
    shift
    /usr/bin/time -f '%U %S' -o "$work/time" g++ "${core_gcc_flags[@]}" -I "$root" "$@" 2>/dev/null
    awk -v l="$label" '{ printf "  %-44s %6.2f\n", l, $1 + $2 }' "$work/time"
}
one_unit "the standard headers the core reads, parsed" -fsyntax-only "$work/std.cpp"
one_unit "the whole core as one unit, syntax check" -fsyntax-only "$work/core.cpp"
one_unit "the whole core as one unit, -O0" -O0 -c "$work/core.cpp" -o "$work/core0.o"
one_unit "the whole core as one unit, -O1" -O1 -c "$work/core.cpp" -o "$work/core1.o"
echo "  functions of the -O0 unit, by family (count, bytes of code):"
nm -C -S "$work/core0.o" | awk '
    $3 ~ /^[tTwW]$/ {
        name = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", name)
        size = 0; hex = tolower($2)
        for (i = 1; i <= length(hex); i++) size = size * 16 + index("0123456789abcdef", substr(hex, i, 1)) - 1
        family = "the core and the rest"
        if (name ~ /variant/) family = "std::variant machinery"
        else if (name ~ /std::(_Optional|optional)/) family = "std::optional machinery"
        else if (name ~ /std::(_Vector|vector)|__normal_iterator/) family = "std::vector machinery"
        else if (name ~ /^(std::|__gnu_cxx::|void std::|decltype.*std::)/) family = "other standard library"
        count[family]++; bytes[family] += size; n++; total += size
    }
    END {
        split("std::variant machinery|std::optional machinery|std::vector machinery|other standard library|the core and the rest", order, "|")
        for (i = 1; i <= 5; i++) printf "    %-32s %6d %9d\n", order[i], count[order[i]], bytes[order[i]]
        printf "    %-32s %6d %9d\n", "all", n, total
    }'
