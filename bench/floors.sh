#!/usr/bin/env bash
# Expansion speed against two floors. For each size N (types; default
# 500 2000 8000) it generates a crate of N realistic types, each with
# #[derive(Serialize, Deserialize)], records the project's derive's output
# per item, builds the two comparison derives of bench/floors/ from that
# recording (the pass-through floor, which answers with the recorded text,
# and the syn-based floor, which parses the input with syn and builds the
# same output token by token), checks that all three expand the crate
# identically, and times its rebuild with each and without derives. It
# prints the expansion cost per derive and the ratios derive/syn-floor and
# derive/pass-through-floor, the core's instructions per derive (callgrind)
# and the core's peak memory per attributed field on a 100,000-field item.
#   bench/floors.sh [N ...]
# VARNU_FLOORS_RUNS (default 7) rebuilds per derive and size;
# VARNU_FLOORS_INSTRUCTIONS=1 also counts rustc's instructions (callgrind)
# for the rebuilds of the smallest size and prints the ratios from those.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export PATH="/root/.cargo/bin:${HOME:-/root}/.cargo/bin:$PATH"
export CARGO_TARGET_DIR="${CARGO_TARGET_DIR:-$root/target}"

# The syn-based floor's crates come from Debian's packages, reached through
# the directory source in bench/floors/.cargo/config.toml.
missing=()
for package in librust-syn-dev librust-quote-dev librust-proc-macro2-dev; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
command -v python3 >/dev/null || missing+=(python3)
command -v g++ >/dev/null || missing+=(g++)
command -v valgrind >/dev/null || missing+=(valgrind)
command -v cargo >/dev/null || missing+=(rustc cargo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >&2
    apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

# The project's derive and runtime, built as the workspace builds them.
cargo build --offline -q -p varnu_derive -p varnu --manifest-path "$root/Cargo.toml" >&2
# The recorder (the same bridge and core, recording each invocation).
(cd "$root/bench/floors" && CARGO_TARGET_DIR="$CARGO_TARGET_DIR/floors" cargo build --offline -q -p floors_record >&2)

# The core alone, for callgrind and the memory figure: every source of the
# folders in sources.txt at the derive's optimisation, with symbols, cached
# by the hash of the sources.
# shellcheck source=scripts/core_sources.sh
. "$root/scripts/core_sources.sh"
dirs=$(core_dirs "$root")
sources=$(core_sources "$root")
# shellcheck disable=SC2086
hash=$(cd "$root" && { find $dirs bench/floors_core.cpp -name '*.cpp' -o -name '*.h'; } | sort | xargs cat | sha1sum | cut -c1-16)
core_dir="$CARGO_TARGET_DIR/floors/core-$hash"
if [ ! -x "$core_dir/floors_core" ]; then
    mkdir -p "$core_dir/obj"
    # shellcheck disable=SC2086
    printf '%s\n' $sources bench/floors_core.cpp | (cd "$root" && xargs -P "$(nproc)" -I{} sh -c \
        'g++ -std=c++20 -O2 -g -I. -c "$1" -o "$0/obj/$(echo "$1" | tr / _).o"' "$core_dir" {})
    g++ -o "$core_dir/floors_core" "$core_dir"/obj/*.o
fi

exec python3 "$root/bench/floors/floors.py" --root "$root" --target "$CARGO_TARGET_DIR" \
    --core "$core_dir/floors_core" --runs "${VARNU_FLOORS_RUNS:-7}" "$@"
