#!/usr/bin/env bash
# Runs the main example (runtime/varnu_test/examples/round_trip.rs): a value
# with derived Serialize and Deserialize written to the test format's tokens
# and read back. Installs what is missing on a fresh Debian machine, as the
# test command does.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# shellcheck source=scripts/install_missing.sh
source "$root/scripts/install_missing.sh"
export PATH="/root/.cargo/bin:${HOME:-/root}/.cargo/bin:$PATH"

missing=()
command -v g++ >/dev/null || missing+=(g++)
command -v ar >/dev/null || missing+=(binutils)
command -v cargo >/dev/null || missing+=(rustc cargo)
install_missing "${missing[@]}"

exec cargo run --offline -p varnu_test --example round_trip
