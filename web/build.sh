#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web build: Qt for the web from its cache (built first when it is not
# there), then the game compiled against it with Debian's emscripten, which
# leaves site/, the folder a static web server serves, and its zip in the
# build folder.
#   web/build.sh [BUILD_DIR [CMAKE OPTIONS...]]   (build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-web}
shift || true
. packaging/qt/emsdk.sh
. packaging/qt/build_with_qt.sh
build_with_qt web MinSizeRel /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake "$build_dir" "$@"
