#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs Tessmara on Debian 12:
#   ./run.sh          build and start the game
#   ./run.sh test     build and run every test: as built, under the address
#                     and undefined-behaviour sanitizers, and 20 s of fuzzing
#   ./run.sh fuzz [S] build the fuzz targets and run each for S seconds (60)
#   ./run.sh bench    build and run the benchmarks
#   ./run.sh measure [PARTS]  build, then measure the running game beside a
#                     bare Qt window and a toolkit-free limit under Xvfb, and
#                     under weston (parts: play start wayland memory [S] instructions)
#   ./run.sh soak [S] build, then play the game through its window for S seconds (900)
#   ./run.sh package  build the Debian package as a distribution does, check it
#                     with hardening-check and lintian
set -euo pipefail
cd "$(dirname "$0")"

build_dir=build
packages=(cmake ninja-build g++ pkg-config qt6-base-dev googletest libgtest-dev libbenchmark-dev
          fonts-liberation2 xvfb xauth xdotool x11-utils x11-apps openbox libxcb-shm0-dev libxcb-damage0-dev
          libx11-dev imagemagick valgrind
          clang-16 libclang-rt-16-dev appstream desktop-file-utils lintian dpkg-dev
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n gettext
          qt6-wayland weston libwayland-dev devscripts appstream-compose fonts-wqy-microhei
          tesseract-ocr tesseract-ocr-eng tesseract-ocr-deu)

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

werror=OFF
[ "${CI:-}" = true ] && werror=ON

# configure_and_build DIR [CMAKE OPTIONS...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSMARA_WERROR="$werror" "$@"
    cmake --build "$dir"
}

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
# Any report ends the test with a failure; leaks of the system's own
# libraries are left to them.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0

build_sanitized() {
    configure_and_build build-sanitize -DCMAKE_CXX_FLAGS="$sanitizers" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
}

build_fuzzers() {
    configure_and_build build-fuzz -DCMAKE_CXX_COMPILER=clang++-16 -DTESSMARA_FUZZ=ON \
        -DTESSMARA_FUZZ_SECONDS="${1:-20}"
}

# Each fuzz target for the given seconds, with how many inputs it ran and
# the longest input it tried (lim:).
run_fuzzers() {
    local seconds=$1 target name log status length
    for target in build-fuzz/tests/fuzz/*_fuzz; do
        name=$(basename "$target" _fuzz)
        log=build-fuzz/tests/fuzz/$name.log
        mkdir -p "build-fuzz/tests/fuzz/found/$name"
        echo "fuzzing $name for $seconds s"
        length=()
        # As in tests/fuzz/CMakeLists.txt: sequences of up to 4 096 operations.
        [ "$name" = operations ] && length=(-max_len=16384 -len_control=0)
        status=0
        "$target" -max_total_time="$seconds" -print_final_stats=1 "${length[@]}" \
            "build-fuzz/tests/fuzz/found/$name" "tests/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
        grep -E 'number_of_executed_units|exec/s' "$log" | tail -2 || true
        grep -o 'lim: [0-9]*' "$log" | tail -1 || true
        [ "$status" -eq 0 ] || { tail -40 "$log"; echo "run.sh: fuzzing $name found a fault" >&2; exit 1; }
    done
}

# The installed binary must carry every hardening of a distribution's build,
# and lintian find no error or warning; its pedantic remarks are shown too.
check_package() {
    local deb=$1 tree status=0
    tree=$(mktemp -d)
    dpkg-deb -x "$deb" "$tree"
    # Two checks no build here can pass. The game hands libc no buffer whose
    # size is known when compiling, so there is no fortified call to find:
    # that the flag was given is read from the build instead. And Debian 12's
    # C start files carry no control-flow marks, so no program linked with
    # them has any.
    grep -q -- '-D_FORTIFY_SOURCE=[23]' build-package/build.ninja || { echo "run.sh: built without _FORTIFY_SOURCE" >&2; status=1; }
    hardening-check --nofortify --nocfprotection "$tree/usr/games/tessmara" || status=1
    rm -rf "$tree"
    lintian --fail-on error,warning --pedantic --display-info --tag-display-limit 0 "$deb" || status=1
    [ "$status" -eq 0 ] || { echo "run.sh: the package is not fit to ship" >&2; exit 1; }
}

install_missing_packages
# The package builds its own tree alone.
[ "${1:-play}" = package ] || configure_and_build "$build_dir"
case "${1:-play}" in
    play)    exec "$build_dir/ui/tessmara" ;;
    test)    ctest --test-dir "$build_dir" --output-on-failure
             build_sanitized
             ctest --test-dir build-sanitize --output-on-failure
             build_fuzzers 20
             ctest --test-dir build-fuzz --output-on-failure ;;
    fuzz)    build_fuzzers
             run_fuzzers "${2:-60}" ;;
    bench)   "$build_dir/bench/tessmara_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true ;;
    measure) bench/measure.sh "$build_dir" "${@:2}" ;;
    soak)    bench/soak.sh "$build_dir" "${2:-900}" ;;
    package) ./package.sh build-package -DTESSMARA_WERROR="$werror"
             check_package build-package/tessmara_*.deb ;;
    *)       echo "usage: ./run.sh [test|fuzz [SECONDS]|bench|measure [PARTS]|soak [SECONDS]|package]" >&2; exit 2 ;;
esac
