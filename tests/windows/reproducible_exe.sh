#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program built again, in another folder, is the same file, and
# so is the zip that carries it: nothing of the time or the place of the
# build goes into them.
#   reproducible_exe.sh SOURCE_DIR TESSMARA_EXE ZIP
set -uo pipefail
source_dir=$1 exe=$2 zip=$3
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$source_dir/packaging/windows/build.sh" "$work/again" >"$work/build.log" 2>&1 \
    || { tail -30 "$work/build.log"; fail "the second build failed"; }
cmp "$exe" "$work/again/ui/tessmara.exe" || fail "the second build's tessmara.exe differs"
cmp "$zip" "$work/again/$(basename "$zip")" || fail "the second build's zip differs"
echo "PASS: a second build gives the same tessmara.exe ($(stat -c %s "$exe") bytes) and zip"
