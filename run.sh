#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs Tessmara on Debian 12. Each command installs the
# Debian packages it needs that are missing, and no others:
#   ./run.sh          build and start the game
#   ./run.sh test     build and run every test: as built, under the address
#                     and undefined-behaviour sanitizers, and 20 s of fuzzing
#   ./run.sh install  build the Debian package as `package` does and install it
#   ./run.sh fuzz [S] build the fuzz targets and run each for S seconds (60)
#   ./run.sh bench    build and run the benchmarks
#   ./run.sh measure [PARTS]  build, then measure the running game beside a
#                     bare Qt window and a toolkit-free limit under Xvfb, and
#                     under weston, and the web page in Chromium
#                     (parts: play start wayland memory [S] instructions web)
#   ./run.sh soak [S] build, then play the game through its window for S seconds (900)
#   ./run.sh package  build the Debian package as a distribution does, check it
#                     with hardening-check and lintian
#   ./run.sh windows  build Qt for Windows once (kept in ~/.cache/tessmara), then
#                     the Windows program, its zip and its MSI in build-windows/
#   ./run.sh web [serve]  build the web page in build-web/site/ and its zip;
#                     serve: serve it on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")"

# Building the game: the compiler, Qt with its private GUI headers (the
# Wayland board), Qt's translation tools, gettext for the desktop entry's
# languages, and the X11 and Wayland client headers of the board's paths.
build_needs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev qt6-tools-dev qt6-l10n-tools
             gettext libxcb-shm0-dev libx11-dev libwayland-dev)
# Playing: the faces the window is laid out with, and on a Wayland desktop
# Qt's Wayland plugin (without it the game runs through XWayland).
play_needs=(fonts-liberation2)
[ -n "${WAYLAND_DISPLAY:-}" ] && play_needs+=(qt6-wayland)
# The tests and the benchmarks, built beside the game.
test_build_needs=(googletest libgtest-dev libbenchmark-dev libxcb-damage0-dev)
# The real window driven and read back: X servers, a window manager, weston,
# presses, screenshots and OCR, and the faces of every language (Han and
# Hangul; Japanese; Arabic, and Urdu's Naskh; Devanagari, Bengali, Gurmukhi,
# Gujarati, Tamil, Telugu, Kannada, Malayalam and Thai; Ethiopic).
window_needs=(xvfb xauth xdotool x11-utils x11-apps openbox imagemagick qt6-wayland weston
              fonts-wqy-microhei fonts-vlgothic fonts-dejavu-core fonts-noto-ui-core fonts-sil-abyssinica
              qt6-translations-l10n)
ocr_needs=(tesseract-ocr tesseract-ocr-eng tesseract-ocr-deu tesseract-ocr-heb tesseract-ocr-ara tesseract-ocr-urd)
fuzz_needs=(clang-16 libclang-rt-16-dev)
# The Windows build: the MinGW-w64 cross compiler, Debian's Qt tools as the
# host's (Qt's source comes by apt-get source), Qt's own translations to be
# built in, the icon's and the installer's tools.
windows_needs=(cmake ninja-build dpkg-dev patch xz-utils g++-mingw-w64-x86-64-posix qt6-base-dev qt6-tools-dev
               qt6-l10n-tools qt6-translations-l10n icoutils zip wixl)
# The web build: Debian's emscripten, Python for the texts (with Qt's own
# translations for the boxes' "OK"), the release's date, the zip and the app
# icons' drawing. No toolkit: the page is the browser's own elements.
web_needs=(emscripten cmake ninja-build python3 qt6-translations-l10n dpkg-dev zip librsvg2-bin)
# Its tests: Debian's Chromium and Firefox driven by puppeteer-core from npm,
# WebKitGTK through its WebDriver server, those two on an X server of their
# own (WebKitGTK in a German locale made by localedef), and OCR; and the
# device's own faces the page is drawn in, those of every script.
web_test_needs=(chromium firefox-esr webkit2gtk-driver xvfb locales nodejs tesseract-ocr tesseract-ocr-eng
                tesseract-ocr-deu imagemagick fonts-liberation2 fonts-dejavu-core fonts-noto-ui-core
                fonts-sil-abyssinica fonts-wqy-microhei fonts-vlgothic)
# The Windows tests: Wine (wine64 alone leaves wineserver out of PATH) on an X server
# of its own, driven and read back.
windows_test_needs=(wine64 wine xvfb xauth openbox xdotool x11-utils x11-apps imagemagick xclip locales)
# The install's validators and the Debian package's build and checks.
install_check_needs=(appstream appstream-compose desktop-file-utils)
package_needs=(dpkg-dev devscripts lintian)

install_missing_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "run.sh: installing ${missing[*]}"
    as_root apt-get update -q
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# npm comes with Debian's nodejs as a package of its own; a Node.js from
# elsewhere brings its own npm and refuses Debian's.
install_npm() { command -v npm >/dev/null || install_missing_packages npm; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo DEBIAN_FRONTEND="${DEBIAN_FRONTEND:-}" "$@"
    else
        echo "run.sh: please run as root: $*" >&2
        exit 1
    fi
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

build_game() { configure_and_build build -DBUILD_TESTING=OFF; }
build_with_tests() { configure_and_build build -DBUILD_TESTING=ON; }

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
# What a report does, and what is left to the system's libraries, CTest
# gives every test (tests/sanitizers/settings.cmake).

build_sanitized() {
    configure_and_build build-sanitize -DBUILD_TESTING=ON -DCMAKE_CXX_FLAGS="$sanitizers" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
}

build_fuzzers() {
    configure_and_build build-fuzz -DCMAKE_CXX_COMPILER=clang++-16 -DTESSMARA_FUZZ=ON \
        -DTESSMARA_FUZZ_SECONDS="${1:-20}"
}

# Each fuzz target for the seconds its build was made with, as CTest runs it
# (with its options and the sanitizers' settings), with how many inputs it
# ran and the longest input it tried (lim:).
run_fuzzers() {
    local name log status
    for name in $(ctest --test-dir build-fuzz -N -L fuzz | sed -n 's/^ *Test *#[0-9]*: \(.*\)_fuzz$/\1/p'); do
        log=build-fuzz/tests/fuzz/$name.log
        echo "fuzzing $name"
        status=0
        ctest --test-dir build-fuzz -R "^${name}_fuzz\$" -V >"$log" 2>&1 || status=$?
        grep -E 'number_of_executed_units|exec/s' "$log" | tail -2 || true
        grep -o 'lim: [0-9]*' "$log" | tail -1 || true
        [ "$status" -eq 0 ] || { tail -40 "$log"; echo "run.sh: fuzzing $name found a fault" >&2; exit 1; }
    done
}

# The first time, Qt for Windows takes longer to build than all the rest: the
# test command builds it at the lowest priority while the desktop's suites
# run, on what the tests leave idle. The Windows build waits for it at
# build-qt.sh's lock, and builds what it finds not built itself, showing
# why. It stops when the command ends.
qt_builder=
build_qt_in_background() {
    # A session of its own, to be stopped as one; where the kernel shares the
    # processor out between sessions first, this one asks for the least.
    setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null
                    nice -n 19 packaging/qt/build-qt.sh windows' \
        >build-qt.log 2>&1 </dev/null &
    qt_builder=$!
    trap '[ -z "$qt_builder" ] || kill -- -"$qt_builder" 2>/dev/null || true' EXIT
    echo "run.sh: building Qt for Windows in the background (build-qt.log)"
}

build_windows() { packaging/windows/build.sh build-windows -DTESSMARA_WERROR="$werror"; }
build_web() { web/build.sh build-web -DTESSMARA_WERROR="$werror" "$@"; }

# The package builds its own tree alone.
build_package() {
    packaging/debian/package.sh build-package -DTESSMARA_WERROR="$werror"
    packaging/debian/check.sh build-package
}

case "${1:-play}" in
    play)    install_missing_packages "${build_needs[@]}" "${play_needs[@]}"
             build_game
             exec build/ui/tessmara ;;
    test)    # What Qt for Windows builds with first, so that it builds while the rest installs.
             install_missing_packages "${windows_needs[@]}"
             build_qt_in_background
             install_missing_packages "${web_needs[@]}" "${build_needs[@]}" "${play_needs[@]}" "${test_build_needs[@]}" \
                 "${window_needs[@]}" "${ocr_needs[@]}" "${fuzz_needs[@]}" "${install_check_needs[@]}" "${package_needs[@]}" \
                 "${windows_test_needs[@]}" "${web_test_needs[@]}"
             install_npm
             build_with_tests
             ctest --test-dir build --output-on-failure
             build_sanitized
             ctest --test-dir build-sanitize --output-on-failure
             build_fuzzers 20
             ctest --test-dir build-fuzz --output-on-failure
             build_windows
             ctest --test-dir build-windows --output-on-failure -L windows
             build_web -DBUILD_TESTING=ON
             ctest --test-dir build-web --output-on-failure -L web ;;
    install) install_missing_packages "${build_needs[@]}" "${package_needs[@]}"
             build_package
             # With its Recommends: Qt's Wayland plugin, Qt's own texts and the faces of every script.
             as_root apt-get install -y -q "$PWD"/build-package/tessmara_*.deb ;;
    fuzz)    install_missing_packages cmake ninja-build "${fuzz_needs[@]}"
             build_fuzzers "${2:-60}"
             run_fuzzers ;;
    bench)   install_missing_packages "${build_needs[@]}" "${play_needs[@]}" "${test_build_needs[@]}"
             build_with_tests
             build/bench/tessmara_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true ;;
    measure) install_missing_packages "${build_needs[@]}" "${play_needs[@]}" "${test_build_needs[@]}" \
                 "${window_needs[@]}" valgrind
             build_with_tests
             if [[ " ${*:2} " == *" web "* ]]; then
                 install_missing_packages "${web_needs[@]}" "${web_test_needs[@]}"
                 install_npm
                 build_web -DBUILD_TESTING=ON
             fi
             bench/measure.sh build "${@:2}" ;;
    soak)    install_missing_packages "${build_needs[@]}" "${play_needs[@]}" "${test_build_needs[@]}" "${window_needs[@]}"
             build_with_tests
             bench/soak.sh build "${2:-900}" ;;
    package) install_missing_packages "${build_needs[@]}" "${package_needs[@]}"
             build_package ;;
    windows) install_missing_packages "${windows_needs[@]}"
             build_windows ;;
    web)     install_missing_packages "${web_needs[@]}"
             build_web -DBUILD_TESTING=OFF
             if [ "${2:-}" = serve ]; then
                 install_missing_packages nodejs
                 exec node web/host/serve.mjs build-web/site
             fi ;;
    *)       echo "usage: ./run.sh [test|install|fuzz [SECONDS]|bench|measure [PARTS]|soak [SECONDS]|package|windows|web [serve]]" >&2; exit 2 ;;
esac
