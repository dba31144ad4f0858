# SPDX-License-Identifier: MIT
# Sourced by the web build's scripts. Qt's wasm CMake files find emscripten
# the way an emsdk lays it out: $EMSDK/.emscripten names the folder inside
# $EMSDK that holds emcc and emscripten's CMake toolchain. Debian's
# emscripten gets that layout from a folder of links.
emsdk=${XDG_CACHE_HOME:-$HOME/.cache}/tessmara/emsdk
mkdir -p "$emsdk/emscripten"
ln -sfn /usr/bin/emcc "$emsdk/emscripten/emcc"
ln -sfn /usr/share/emscripten/cmake "$emsdk/emscripten/cmake"
echo "EMSCRIPTEN_ROOT = '/emscripten'" >"$emsdk/.emscripten"
export EMSDK=$emsdk
# emcc runs under the system's python3, whatever else comes first on PATH
# (a shim there made each call several times slower), and finds Debian's
# JavaScript modules (acorn) where node is not Debian's.
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
