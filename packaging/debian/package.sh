#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package as a distribution's own build would: with the
# hardening flags of dpkg-buildflags, the changelog's date as the build time
# (so two builds give the same bytes), and no test tree.
#   package.sh BUILD_DIR [CMAKE OPTIONS...]   leaves the .deb in BUILD_DIR
set -euo pipefail
build=$(realpath -m "$1")
shift
cd "$(dirname "$0")/../.."
# dpkg-buildflags maps the current folder, the sources, to "." in what it compiles.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# The build folder is named in the debug information, which the program's
# build id is made from; mapped as the sources are, builds in different
# folders give the same program.
CXXFLAGS+=" -ffile-prefix-map=$build=."
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/changelog -STimestamp)
export SOURCE_DATE_EPOCH
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DTESSMARA_INSTALL_BINDIR=games -DTESSMARA_DEBIAN_DOCS=ON \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" "$@" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
