#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a Qt the game is cross-built against, once: Debian's own source of
# the Qt the Linux build uses, patched where the target needs it, static and
# release, holding only Core, Gui, Widgets and the target's platform plugin,
# with Debian's Qt tools as host tools. Prints the folder it is installed in.
#
#   packaging/qt/build-qt.sh TARGET          build unless cached, print the prefix
#   packaging/qt/build-qt.sh TARGET --print  only print where the prefix is (or would be)
#
# TARGET is windows (x86_64-w64-mingw32 with MinGW-w64). The result lives in
# ${XDG_CACHE_HOME:-~/.cache}/tessmara/qt-<version>-<key>, the key being a
# hash of the configure line, the patches and the toolchain file. It is built beside that folder and
# renamed into place only when complete, so an interrupted build is never
# taken for a cache (the next run goes on with it). CMAKE_BUILD_PARALLEL_LEVEL
# sets the jobs. Qt records its prefix in its CMake files, so a cache stays
# where it was built. The system's apt sources are left alone: the source
# package is fetched through a private apt configuration.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
target=${1:?usage: build-qt.sh windows [--print]}

qt_version=6.4.2
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/tessmara

# What every target leaves out, and every library Qt bundles comes from its own copy.
common_features=(
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_testlib=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_libb2=OFF
    -DFEATURE_system_sqlite=OFF
    -DFEATURE_system_textmarkdownreader=OFF
    -DFEATURE_freetype=ON
    -DFEATURE_harfbuzz=ON
    # What the game's window does not use: it is built of labels, buttons, a
    # check box, editable combo boxes with their list, tooltips, a context
    # menu and the message box, with no style sheet.
    -DFEATURE_style_stylesheet=OFF
    -DFEATURE_mimetype_database=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_pdf=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_imageformat_bmp=OFF
    -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_picture=OFF
    -DFEATURE_undocommand=OFF
    -DFEATURE_undostack=OFF
    -DFEATURE_undogroup=OFF
    -DFEATURE_undoview=OFF
    -DFEATURE_desktopservices=OFF
    -DFEATURE_systemtrayicon=OFF
    -DFEATURE_sessionmanager=OFF
    -DFEATURE_whatsthis=OFF
    -DFEATURE_filesystemwatcher=OFF
    -DFEATURE_process=OFF
    -DFEATURE_sharedmemory=OFF
    -DFEATURE_systemsemaphore=OFF
    -DFEATURE_sortfilterproxymodel=OFF
    -DFEATURE_identityproxymodel=OFF
    -DFEATURE_transposeproxymodel=OFF
    -DFEATURE_concatenatetablesproxymodel=OFF
    -DFEATURE_columnview=OFF
    -DFEATURE_treewidget=OFF
    -DFEATURE_listwidget=OFF
    -DFEATURE_tablewidget=OFF
    -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_statusbar=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_splitter=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_fontcombobox=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_textbrowser=OFF
    -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_graphicsview=OFF
    -DFEATURE_graphicseffect=OFF
    -DFEATURE_filedialog=OFF
    -DFEATURE_fscompleter=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_wizard=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

# The one configure line of each target.
case $target in
    windows)
        label="for Windows"
        prefix_name=qt-$qt_version
        toolchain=$here/../windows/toolchain-x86_64-w64-mingw32.cmake
        patches=("$here"/windows-patches/*.patch)
        features=("${common_features[@]}" -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_direct2d=OFF) ;;
    *)  echo "build-qt.sh: no such target: $target (windows)" >&2; exit 2 ;;
esac

key=$( { printf '%s\n' "$qt_version" "${features[@]}"; cat "$toolchain" ${patches[@]+"${patches[@]}"}; } \
       | sha256sum | cut -c1-12)
prefix=$cache_root/$prefix_name-$key

if [ "${2:-}" = --print ] || [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "$prefix"
    exit 0
fi

# The deb-src lines for the mirrors and suites the system's deb lines name,
# in a list of their own.
source_lines() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && uris != "")
                    for (i = split(uris, u, " "); i > 0; i--)
                        for (j = split(suites, s, " "); j > 0; j--)
                            printf "deb-src %s %s %s %s\n", (key != "" ? "[signed-by=" key "]" : ""), u[i], s[j], comps
                types = uris = suites = comps = key = ""
            }
            /^[[:space:]]*$/ { flush(); next }
            /^#/ { next }
            { v = $0; sub(/^[^:]*:[[:space:]]*/, "", v) }
            tolower($1) == "types:" { types = v }
            tolower($1) == "uris:" { uris = v }
            tolower($1) == "suites:" { suites = v }
            tolower($1) == "components:" { comps = v }
            tolower($1) == "signed-by:" { key = v }
            END { flush() }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
    done
}

fetch_source() {
    local work=$1 apt=$1/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    source_lines | sort -u >"$apt/sources.list"
    [ -s "$apt/sources.list" ] || { echo "build-qt.sh: no Debian mirror found in /etc/apt" >&2; exit 1; }
    local options=(-o Dir::Etc::SourceList="$apt/sources.list"
                   -o Dir::Etc::SourceParts="$apt/sources.list.d"
                   -o Dir::State::Lists="$apt/lists"
                   -o Dir::Cache="$apt/cache"
                   -o APT::Sandbox::User=root)
    apt-get "${options[@]}" update -q
    # The very source of the Qt the Linux build links against, where it is installed.
    local want=qt6-base version
    version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null || true)
    case $version in "$qt_version"*) want=qt6-base=$version ;; esac
    (cd "$work" && apt-get "${options[@]}" source -q "$want")
}

main() {
    local work
    mkdir -p "$cache_root"
    # One build at a time; what an interrupted one left is cleared away.
    exec 9>"$prefix.lock"
    flock -n 9 || { echo "build-qt.sh: waiting for the build of Qt $label that is running"; flock 9; }
    if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
        echo "$prefix"
        return
    fi
    # A build an interrupted run left goes on where it stopped.
    work=$(find "$cache_root" -maxdepth 1 -type d -name "$prefix_name-$key.partial.*" | head -1)
    if [ -n "$work" ] && [ -f "$work/build/build.ninja" ]; then
        echo "build-qt.sh: going on with the build in $work"
    else
        rm -rf "$prefix".partial.*
        work=$(mktemp -d "$prefix.partial.XXXXXX")
        echo "build-qt.sh: building Qt $qt_version $label in $work"
        fetch_source "$work"
        local src p
        src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -1)
        [ -n "$src" ] || { echo "build-qt.sh: the source package did not unpack" >&2; exit 1; }
        for p in ${patches[@]+"${patches[@]}"}; do
            patch -d "$src" -p1 --forward <"$p"
        done
        cmake -S "$src" -B "$work/build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            "${features[@]}"
    fi
    cmake --build "$work/build"
    # Installed under the final prefix's name inside the work folder, then
    # moved into place in one rename.
    rm -rf "$work/stage"
    DESTDIR=$work/stage cmake --install "$work/build"
    mv "$work/stage$prefix" "$prefix"
    rm -rf "$work"
    echo "$prefix"
}

main
