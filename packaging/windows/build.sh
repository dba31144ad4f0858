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
. packaging/qt/build_with_qt.sh
build_with_qt windows Release "$PWD/packaging/windows/toolchain-x86_64-w64-mingw32.cmake" "$build_dir" "$@"
