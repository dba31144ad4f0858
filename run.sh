#!/usr/bin/env bash
# Sets up, builds and runs Tessmara on Debian 12:
#   ./run.sh          build and start the game
#   ./run.sh test     build and run every test
#   ./run.sh bench    build and run the benchmarks
#   ./run.sh measure  build, then measure the running game under Xvfb
set -euo pipefail
cd "$(dirname "$0")"

build_dir=build
packages=(cmake ninja-build g++ pkg-config qt6-base-dev googletest libgtest-dev libbenchmark-dev
          fonts-liberation2 xvfb xauth xdotool x11-utils x11-apps libxcb-shm0-dev)

install_missing_packages() {
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "run.sh: please install as root: ${missing[*]}" >&2; exit 1; }
        as_root=(sudo)
    fi
    echo "run.sh: installing ${missing[*]}"
    "${as_root[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    local werror=OFF
    [ "${CI:-}" = true ] && werror=ON
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSMARA_WERROR="$werror"
    cmake --build "$build_dir"
}

install_missing_packages
configure_and_build
case "${1:-play}" in
    play)    exec "$build_dir/ui/tessmara" ;;
    test)    ctest --test-dir "$build_dir" --output-on-failure ;;
    bench)   "$build_dir/bench/tessmara_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true ;;
    measure) bench/measure.sh "$build_dir" ;;
    *)       echo "usage: ./run.sh [test|bench|measure]" >&2; exit 2 ;;
esac
