#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package twice, in two folders of different names, and
# finds the two .deb files identical byte for byte.
# Skips (exit 77) where the Debian build tools are missing.
#   reproducible_test.sh SOURCE_DIR
set -uo pipefail
source=$1
for tool in dpkg-buildflags dpkg-parsechangelog cpack ninja; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tree in first second-build; do
    "$source/packaging/debian/package.sh" "$work/$tree" >"$work/$tree.log" 2>&1 ||
        { tail -30 "$work/$tree.log"; echo "FAIL: the package did not build in $tree"; exit 1; }
done
first=$(echo "$work"/first/*.deb) second=$(echo "$work"/second-build/*.deb)
if ! cmp -s "$first" "$second"; then
    for deb in "$first" "$second"; do
        mkdir -p "$deb.x" && dpkg-deb -R "$deb" "$deb.x"
    done
    diff -r "$first.x" "$second.x" | head -20
    echo "FAIL: two builds of the package differ"
    exit 1
fi
echo "PASS: two builds gave the same $(basename "$first")"
