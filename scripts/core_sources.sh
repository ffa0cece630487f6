# shellcheck shell=bash
# Sourced by the scripts that compile or measure the C++ core without cargo
# or CMake. The folders come from sources.txt, as in the other builds.

# core_dirs ROOT: the core's folders, one a line, relative to ROOT.
core_dirs() {
    sed 's/#.*//' "$1/sources.txt" | awk 'NF { print $1 }'
}

# core_sources ROOT: every .cpp of the core, relative to ROOT, folder by
# folder in the order of sources.txt, sorted within each.
core_sources() {
    local dir
    core_dirs "$1" | while read -r dir; do (cd "$1" && find "$dir" -name '*.cpp' | sort); done
}

# The flags besides warnings and the optimisation level with which
# bridge/build.rs compiles the core when the compiler is GCC.
# shellcheck disable=SC2034 # used by the scripts that source this
core_gcc_flags=(-std=c++20 -fPIC -fvisibility=hidden --param=ggc-min-expand=1000 --param=ggc-min-heapsize=2097152)
