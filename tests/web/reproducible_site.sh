#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web build made again, in another folder, gives the same site, file for
# file, and the same zip: nothing of the time or the place of the build goes
# into them.
#   reproducible_site.sh SOURCE_DIR SITE ZIP
set -uo pipefail
source_dir=$1 site=$2 zip=$3
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$source_dir/web/build.sh" "$work/again" -DBUILD_TESTING=OFF >"$work/build.log" 2>&1 \
    || { tail -30 "$work/build.log"; fail "the second build failed"; }
diff -r "$site" "$work/again/site" >"$work/diff" || fail "the second build's site differs: $(head -5 "$work/diff")"
cmp "$zip" "$work/again/$(basename "$zip")" || fail "the second build's zip differs"
echo "PASS: a second build gives the same site ($(ls "$site" | wc -l) files, $(du -sb "$site" | cut -f1) bytes) and zip"
