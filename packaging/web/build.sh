#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web build: Qt for the web from its cache (built first when it is not
# there), then the game compiled against it with Debian's emscripten, which
# leaves site/, the folder a static web server serves, and its zip in the
# build folder.
#   packaging/web/build.sh [BUILD_DIR [CMAKE OPTIONS...]]   (build-web)
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build-web}
shift || true

packaging/qt/build-qt.sh web
qt=$(packaging/qt/build-qt.sh web --print)
[ -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ] || { echo "build.sh: no Qt for the web in $qt" >&2; exit 1; }
. packaging/qt/emsdk.sh

# The release's date stands in for every time stamp (the zip).
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/changelog -STimestamp)
export SOURCE_DATE_EPOCH

cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    "$@"
cmake --build "$build_dir"
