#!/usr/bin/env bash
# Shared by ./play and ./test: make sure the Debian packages are present, then configure and build.
# Usage: tools/setup.sh BUILD_DIR CMAKE_BUILD_TYPE SANITIZE(ON|OFF|FUZZ) [TARGET...]
# FUZZ builds the fuzzers with clang, after the packages of tools/fuzz-packages.txt too.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs what is missing of the package list $1.
ensure_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$1"
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
    if [[ $(id -u) -eq 0 ]]; then
        (apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${cmd[@]}") >&2
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        (sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}") >&2
    else
        echo "missing packages; install them with:" >&2
        echo "  sudo ${cmd[*]}" >&2
        exit 1
    fi
}

build_dir="$1"; build_type="$2"; sanitize="$3"; shift 3
ensure_packages "$root/tools/packages.txt"
options=(-DPENMARROW_SANITIZE="$sanitize")
if [[ "$sanitize" == FUZZ ]]; then
    ensure_packages "$root/tools/fuzz-packages.txt"
    options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPENMARROW_FUZZ=ON)
fi
if [[ ! -f "$build_dir/build.ninja" ]]; then
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${options[@]}" >&2
fi
targets=()
[[ $# -gt 0 ]] && targets=(--target "$@")
cmake --build "$build_dir" "${targets[@]}" >&2
