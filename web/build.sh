#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web build: the game's core and the page's glue compiled with Debian's
# emscripten, which leaves site/, the folder a static web server serves, and
# its zip in the build folder. No toolkit is needed.
#   web/build.sh [BUILD_DIR [CMAKE OPTIONS...]]   (build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-web}
shift || true
# emcc runs under the system's python3, whatever else comes first on PATH
# (a shim there made each call several times slower), and finds Debian's
# JavaScript modules (acorn) where node is not Debian's.
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The release's date stands in for every time stamp (the zip's).
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/changelog -STimestamp)
export SOURCE_DATE_EPOCH
emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "$@"
cmake --build "$build_dir"
