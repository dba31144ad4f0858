#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release's name is made of every file the page uses: a change to any
# one, the program's above all, lays out a release of another name, whose
# service worker (and for the program, whose loader) holds the changed
# file's SHA-256. One byte is changed, the size kept, so that a name made
# of sizes alone would not change.
#   release_name.sh SITE_CMAKE STAGE PROGRAM   (PROGRAM: the program's path without .js/.wasm)
set -uo pipefail
site_cmake=$1 stage=$2 program=$3
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inputs as the build leaves them, in a folder of their own to change.
fresh_inputs() {
    rm -rf "$work/in"
    mkdir -p "$work/in/program"
    cp -r "$stage" "$work/in/stage"
    cp "$program.js" "$program.wasm" "$work/in/program/"
}

lay_out() {  # SITE -> the release's name
    cmake -DSITE="$1" -DSTAGE="$work/in/stage" -DPROGRAM="$work/in/program/$(basename "$program")" \
          -DZIP="$1.zip" -DEPOCH=0 -P "$site_cmake" >"$work/log" 2>&1 \
        || { cat "$work/log"; fail "the site was not laid out"; }
    grep -o '"version": "[0-9a-f]*"' "$1/sw.js" | head -1
}

change_a_byte() {
    local file=$1 size at byte
    size=$(stat -c %s "$file")
    at=$((size / 2))
    byte=$(od -An -tu1 -j "$at" -N1 "$file" | tr -d ' ')
    printf "$(printf '\\%03o' $(( (byte + 1) % 256 )))" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
}

fresh_inputs
first=$(lay_out "$work/first")
[ -n "$first" ] || fail "no release name in sw.js"
checked=0
# Each row: the input changed, and the site's file it becomes.
for row in program/tessmara.wasm:tessmara.wasm program/tessmara.js:tessmara.js stage/loader.js.in:loader.js \
           stage/sw.js.in:sw.js stage/index.html:index.html stage/start.js:start.js stage/style.css:style.css \
           stage/texts/de.json:texts/de.json stage/icon-512.png:icon-512.png; do
    input=${row%%:*} name=${row#*:}
    fresh_inputs
    [ -f "$work/in/$input" ] || fail "the build has no $input"
    change_a_byte "$work/in/$input"
    now=$(lay_out "$work/again")
    [ "$now" != "$first" ] || fail "a change to $name leaves the release's name $first"
    hash=$(sha256sum "$work/again/$name" | cut -d' ' -f1)
    case $name in
        sw.js) ;;
        *) grep -q "\"$name\": { \"size\": [0-9]*, \"sha256\": \"$hash\"" "$work/again/sw.js" \
               || fail "the service worker does not hold $name's new SHA-256" ;;
    esac
    case $name in
        tessmara.*) grep -q "$hash" "$work/again/loader.js" || fail "the loader does not hold $name's new SHA-256" ;;
    esac
    checked=$((checked + 1))
done
echo "PASS: a change of one byte to each of $checked files makes a release of another name, holding the file's SHA-256"
