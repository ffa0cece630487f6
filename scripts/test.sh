#!/usr/bin/env bash
# Builds and runs every test: the C++ unit tests, plain and under
# AddressSanitizer + UndefinedBehaviorSanitizer, then the cargo workspace
# (end-to-end tests, compile-fail fixtures, runtime tests, syntax corpus).
# Installs what is missing on a fresh Debian machine. Fails if any test fails.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

export PATH="/root/.cargo/bin:${HOME:-/root}/.cargo/bin:$PATH"

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v ninja >/dev/null || missing+=(ninja-build)
command -v g++ >/dev/null || missing+=(g++)
command -v ar >/dev/null || missing+=(binutils)
[ -f /usr/include/gtest/gtest.h ] || missing+=(googletest libgtest-dev)
command -v cargo >/dev/null || missing+=(rustc cargo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build="${VARNU_BUILD_DIR:-$root/build-test}"
jobs="$(nproc)"

run_unit_tests() {  # <dir> <cmake options...>
    local dir="$1"
    shift
    # Called in an `||` list, where `set -e` does not apply: check each step.
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null || return 1
    cmake --build "$dir" -j "$jobs" || return 1
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" || return 1
}

# Every stage runs even when an earlier one failed, so one run shows all
# failures; the script fails at the end if any stage did.
failed=()

echo "== C++ unit tests"
run_unit_tests "$build/plain" || failed+=("C++ unit tests")

echo "== C++ unit tests under ASan + UBSan"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_unit_tests "$build/sanitize" -DVARNU_SANITIZE=ON || failed+=("sanitized C++ unit tests")

echo "== cargo workspace"
export CARGO_TARGET_DIR="${CARGO_TARGET_DIR:-$root/target}"
cargo test --offline --workspace --no-fail-fast || failed+=("cargo workspace tests")

if [ ${#failed[@]} -gt 0 ]; then
    printf 'FAILED: %s\n' "${failed[@]}"
    exit 1
fi
echo "all test stages passed"
