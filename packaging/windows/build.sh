#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build: Qt for Windows from its cache (built first when it is
# not there), then the game cross-built against it with MinGW-w64, which
# leaves the portable zip and the MSI installer in the build folder.
#   packaging/windows/build.sh [BUILD_DIR [CMAKE OPTIONS...]]   (build-windows)
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build-windows}
shift || true

packaging/qt/build-qt.sh windows
qt=$(packaging/qt/build-qt.sh windows --print)
[ -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ] || { echo "build.sh: no Qt for Windows in $qt" >&2; exit 1; }

# The release's date stands in for every time stamp (resources, the zip).
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/changelog -STimestamp)
export SOURCE_DATE_EPOCH

cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/packaging/windows/toolchain-x86_64-w64-mingw32.cmake" \
    "$@"
cmake --build "$build_dir"
