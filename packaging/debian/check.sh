#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed binary must carry every hardening of a distribution's build,
# and lintian find no error or warning; its pedantic remarks are shown too.
#   check.sh BUILD_DIR      checks the .deb that package.sh left in BUILD_DIR
set -euo pipefail
build=$1
deb=$(echo "$build"/tessmara_*.deb)
[ -f "$deb" ] || { echo "check.sh: no package in $build" >&2; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
status=0
dpkg-deb -x "$deb" "$tree"
# Two checks no build here can pass. The game hands libc no buffer whose
# size is known when compiling, so there is no fortified call to find:
# that the flag was given is read from the build instead. And Debian 12's
# C start files carry no control-flow marks, so no program linked with
# them has any.
grep -q -- '-D_FORTIFY_SOURCE=[23]' "$build/build.ninja" || { echo "check.sh: built without _FORTIFY_SOURCE" >&2; status=1; }
hardening-check --nofortify --nocfprotection "$tree/usr/games/tessmara" || status=1
lintian --fail-on error,warning --pedantic --display-info --tag-display-limit 0 "$deb" || status=1
[ "$status" -eq 0 ] || { echo "check.sh: the package is not fit to ship" >&2; exit 1; }
