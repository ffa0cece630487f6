#!/usr/bin/env bash
# Builds and runs every test: the checks of the tree (formatting of both
# languages, the layering of the C++ includes), the C++ unit tests, plain and
# under AddressSanitizer + UndefinedBehaviorSanitizer with the standard
# library's assertions, warnings as errors; then clippy and the cargo
# workspace (end-to-end tests, compile-fail fixtures, runtime tests, syntax
# corpus) against a core built with those assertions; and, where clang is
# installed, a short run of every fuzz target. Installs what is missing on a
# fresh Debian machine. Fails if any test or check fails.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# shellcheck source=scripts/install_missing.sh
source "$root/scripts/install_missing.sh"
# shellcheck source=scripts/core_sources.sh
source "$root/scripts/core_sources.sh"
export PATH="/root/.cargo/bin:${HOME:-/root}/.cargo/bin:$PATH"

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v ninja >/dev/null || missing+=(ninja-build)
command -v g++ >/dev/null || missing+=(g++)
command -v ar >/dev/null || missing+=(binutils)
[ -f /usr/include/gtest/gtest.h ] || missing+=(googletest libgtest-dev)
command -v clang-format >/dev/null || missing+=(clang-format)
command -v cargo >/dev/null || missing+=(rustc cargo)
install_missing "${missing[@]}"

build="${VARNU_BUILD_DIR:-$root/build-test}"
jobs="$(nproc)"
# A compile of the core or of a test takes up to about 1.5 GB (more under
# the sanitizers); where memory is short, fewer run at once.
available_kb="$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)"
if [ -n "$available_kb" ]; then
    by_memory=$((available_kb / 1500000))
    [ "$by_memory" -lt 1 ] && by_memory=1
    [ "$by_memory" -lt "$jobs" ] && jobs="$by_memory"
fi
export CARGO_BUILD_JOBS="$jobs"
fuzz_seconds="${VARNU_FUZZ_SECONDS:-60}"

run_unit_tests() {  # <dir> <cmake options...>
    local dir="$1"
    shift
    # Called in an `||` list, where `set -e` does not apply: check each step.
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null || return 1
    # A compile that the kernel ends for want of memory (other work on the
    # machine) gets a second try with fewer at once; a real error fails twice.
    cmake --build "$dir" -j "$jobs" || cmake --build "$dir" -j 2 || return 1
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" || return 1
}

# Every stage runs even when an earlier one failed, so one run shows all
# failures; the script fails at the end if any stage did.
failed=()

# The tracked C++ and Rust files, or every such file outside build folders
# where this is no git checkout.
tracked() {  # <patterns...>
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$root" ls-files -- "$@"
    else
        local args=()
        for pattern in "$@"; do args+=(-o -name "$pattern"); done
        find . \( -path ./target -o -path './build*' -o -path '*/target' \) -prune -o -type f \( "${args[@]:1}" \) -print |
            sed 's|^\./||'
    fi
}

echo "== formatting and include layering"
cargo fmt --all --check || failed+=("cargo fmt")
tracked '*.cpp' '*.h' | xargs -r clang-format --dry-run -Werror || failed+=("clang-format")
# platform/ is the layer below the system: it never includes from src/.
if tracked 'platform/*' | xargs -r grep -nE '^\s*#\s*include\s*[<"]src/'; then
    echo "platform/ includes src/ (above)"
    failed+=("include layering")
fi

# The cargo build compiles the core as a few unity units (one file that
# includes several sources), grouped by measured cost and job count, so any
# two sources may share a unit: a clash between them (a helper of the same
# name in anonymous namespaces, a using-declaration of the same name) would
# make build.rs fall back to compiling that group file by file, which costs
# build time. All of them as one unit shows every such clash at once, and
# fails the run.
echo "== the core as one translation unit"
unity="$build/unity-check.cpp"
mkdir -p "$build"
core_sources "$root" | sed 's|.*|#include "&"|' >"$unity"
if ! ${CXX:-c++} -std=c++20 -fsyntax-only -Wall -Wextra -I "$root" "$unity" 2>"$build/unity-check.log"; then
    echo "the core does not compile as one unit; the clashes:"
    grep -E 'error:' "$build/unity-check.log" | head -n 20
    failed+=("core as one unit")
fi

# The fuzz targets build and run beside the other stages (each libFuzzer
# run is one process); their output is shown at the end.
fuzz_pid=""
if [ "$fuzz_seconds" != 0 ] && command -v clang++ >/dev/null; then
    echo "== fuzz targets: ${fuzz_seconds}s each, in the background"
    (
        export FUZZ_BUILD_DIR="$build/fuzz"
        CMAKE_BUILD_PARALLEL_LEVEL="$jobs" FUZZ_CXX=clang++ sh "$root/fuzz/build.sh" >/dev/null || exit 1
        status=0
        pids=()
        for source in "$root"/fuzz/fuzz_*.cpp; do
            name="$(basename "$source" .cpp)"
            name="${name#fuzz_}"
            FUZZ_NO_BUILD=1 sh "$root/fuzz/run.sh" "$fuzz_seconds" "$name" >"$build/fuzz-$name.log" 2>&1 &
            pids+=($!)
        done
        for pid in "${pids[@]}"; do wait "$pid" || status=1; done
        exit $status
    ) >"$build/fuzz.log" 2>&1 &
    fuzz_pid=$!
fi

echo "== C++ unit tests"
run_unit_tests "$build/plain" -DVARNU_WERROR=ON || failed+=("C++ unit tests")

echo "== C++ unit tests under ASan + UBSan, with the standard library's assertions"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_unit_tests "$build/sanitize" -DVARNU_SANITIZE=ON -DVARNU_WERROR=ON -DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS ||
    failed+=("sanitized C++ unit tests")

# Clippy and the tests share one target directory and one build of the
# core, with the standard library's assertions.
export CARGO_TARGET_DIR="${CARGO_TARGET_DIR:-$root/target}"
export VARNU_CORE_ASSERTIONS=1

echo "== clippy"
cargo clippy --offline --workspace --all-targets -- -D warnings || failed+=("clippy")

echo "== cargo workspace"
cargo test --offline --workspace --no-fail-fast || failed+=("cargo workspace tests")

if [ -n "$fuzz_pid" ]; then
    echo "== fuzz targets"
    if ! wait "$fuzz_pid"; then
        cat "$build/fuzz.log"
        failed+=("fuzz targets")
    fi
    for log in "$build"/fuzz-*.log; do
        [ -f "$log" ] || continue
        if grep -qE '^==[0-9]+==|ERROR|SUMMARY|unexpected|Test unit written' "$log"; then
            tail -n 60 "$log"
        fi
        echo "$(basename "$log" .log): $(grep -E 'stat::number_of_executed_units' "$log" || echo "no run")"
    done
fi

if [ ${#failed[@]} -gt 0 ]; then
    printf 'FAILED: %s\n' "${failed[@]}"
    exit 1
fi
echo "all test stages passed"
