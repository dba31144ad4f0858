#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release's name is made of every file the page uses: a change to any
# one, the program's above all, lays out a release of another name, whose
# loader and service worker hold the changed file's SHA-256. Its size kept,
# so that a name made of sizes alone would not change.
#   release_name.sh SITE_CMAKE STAGE
set -uo pipefail
site_cmake=$1 stage=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lay_out() {  # STAGE SITE -> the release's name
    cmake -DSITE="$2" -DSTAGE="$1" -DZIP="$2.zip" -DEPOCH=0 -P "$site_cmake" >"$work/log" 2>&1 \
        || { cat "$work/log"; fail "the site was not laid out from $1"; }
    grep -o '"version": "[0-9a-f]*"' "$2/sw.js" | head -1
}

first=$(lay_out "$stage" "$work/first")
[ -n "$first" ] || fail "no release name in sw.js"
checked=0
for name in tessmara.wasm tessmara.js loader.js sw.js index.html $(cd "$stage" && find . -name '*.css' -o -path './page/*.js' | sed 's|^\./||' | head -2); do
    [ -f "$stage/$name" ] || fail "the stage has no $name"
    rm -rf "$work/stage"
    cp -r "$stage" "$work/stage"
    # One byte changed, in the middle of the file.
    size=$(stat -c %s "$stage/$name")
    at=$((size / 2))
    byte=$(od -An -tu1 -j "$at" -N1 "$stage/$name" | tr -d ' ')
    printf "$(printf '\\%03o' $(( (byte + 1) % 256 )))" | dd of="$work/stage/$name" bs=1 seek="$at" conv=notrunc status=none
    name_now=$(lay_out "$work/stage" "$work/again")
    [ "$name_now" != "$first" ] || fail "a change to $name leaves the release's name $first"
    hash=$(sha256sum "$work/again/$name" | cut -d' ' -f1)
    case $name in
        sw.js) ;;
        tessmara.*) grep -q "$hash" "$work/again/loader.js" || fail "the loader does not hold $name's new SHA-256" ;&
        *) [ "$name" = sw.js ] || grep -q "$hash" "$work/again/sw.js" || fail "the service worker does not hold $name's new SHA-256" ;;
    esac
    checked=$((checked + 1))
done
echo "PASS: a change to each of $checked files makes a release of another name"
