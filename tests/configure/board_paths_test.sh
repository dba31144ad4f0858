#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configure picks the board's paths from what it finds, and never fails for
# a missing one. With Qt's XKB dependency hidden (as on a system without
# Qt's private headers, which bring it), the game builds without the Wayland
# path; with no pkg-config module to be found, configure still succeeds with
# the widget alone.
# The game as built normally is the control: it has the Wayland path.
#   board_paths_test.sh SOURCE_DIR BUILT_GAME
set -uo pipefail
source=$1
built_game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

links_wayland() { readelf -d "$1" | grep -q 'NEEDED.*libwayland-client'; }

links_wayland "$built_game" || fail "the normal build has no Wayland path to compare with"

configure() {  # configure NAME [CMAKE OPTIONS...]: prints the board paths line
    local name=$1
    shift
    cmake -S "$source" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" \
        >"$work/$name.log" 2>&1 || { cat "$work/$name.log"; fail "$name: configure failed"; }
    sed -n 's/^-- Board paths: //p' "$work/$name.log"
}

paths=$(configure no_xkb -DCMAKE_DISABLE_FIND_PACKAGE_XKB=ON)
[ "$paths" = "X11, widget" ] || fail "without XKB the board paths are '$paths', not 'X11, widget'"
cmake --build "$work/no_xkb" --target tessmara >"$work/no_xkb.build.log" 2>&1 ||
    { tail -30 "$work/no_xkb.build.log"; fail "without XKB the game does not build"; }
game=$work/no_xkb/ui/tessmara
links_wayland "$game" && fail "without XKB the game still has the Wayland path"
QT_QPA_PLATFORM=offscreen "$game" --version | grep -qi '^tessmara ' || fail "the game built without XKB does not answer --version"

paths=$(PKG_CONFIG_LIBDIR=$work/no-modules configure no_modules)
[ "$paths" = "widget" ] || fail "without pkg-config's modules the board paths are '$paths', not 'widget'"
echo "PASS: the board's paths follow what configure finds"
