# SPDX-License-Identifier: MIT
# Sourced by the Windows build, which runs from the source folder.
# build_with_qt TARGET BUILD_TYPE TOOLCHAIN BUILD_DIR [CMAKE OPTIONS...]: the
# game configured and built in BUILD_DIR against Qt for TARGET from its cache
# (built first when it is not there), with TOOLCHAIN loaded by Qt's own, and
# the release's date standing in for every time stamp (resources, the zip).
build_with_qt() {
    local target=$1 type=$2 toolchain=$3 build_dir=$4 qt
    shift 4
    packaging/qt/build-qt.sh "$target"
    qt=$(packaging/qt/build-qt.sh "$target" --print)
    [ -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ] || { echo "build.sh: no Qt for $target in $qt" >&2; exit 1; }
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/changelog -STimestamp)
    export SOURCE_DATE_EPOCH
    cmake -S . -B "$build_dir" -G Ninja \
        -DCMAKE_BUILD_TYPE="$type" \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
        "$@"
    cmake --build "$build_dir"
}
