#!/usr/bin/env bash
# Clean-build cost of the derive crate beside the stack a token-based derive
# would bring instead (syn + quote + proc-macro2, Debian's librust-*-dev
# packages, reached through a cargo directory source; installed with apt when
# missing). Each side is the only dependency of an empty library crate, a
# proc-macro crate as a derive crate is (so both are built for the host with
# cargo's build-override settings), in a fresh target directory, for the dev
# and the release profile, several runs each. Prints CPU (user + sys of every process) and wall seconds, their
# medians, and the ratio derive / stack.
#   bench/compile_time.sh [runs]
# VARNU_SYN_FEATURES selects the stack's features (default: its defaults).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
export PATH="/root/.cargo/bin:$PATH"
registry=/usr/share/cargo/registry

if ! ls -d "$registry"/syn-1.* "$registry"/quote-1.* "$registry"/proc-macro2-1.* >/dev/null 2>&1; then
    echo "installing: librust-syn-dev librust-quote-dev librust-proc-macro2-dev" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >&2
    apt-get install -y -q --no-install-recommends librust-syn-dev librust-quote-dev librust-proc-macro2-dev >&2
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
        cargo build --offline -q $2 --target-dir "$target" >"$work/log" 2>&1) || {
        cat "$work/log" >&2
        exit 1
    }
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
