#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary folder and checks what a desktop reads
# there: every file in its place, the desktop entry and the metainfo valid.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
id=io.github.tessmara.Tessmara
share=$root/usr/share
for file in bin/tessmara share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/16x16/apps/$id.png \
            share/icons/hicolor/256x256/apps/$id.png share/man/man6/tessmara.6.gz \
            share/licenses/tessmara/LICENSE; do
    [ -e "$root/usr/$file" ] || { echo "FAIL: $file is not installed"; exit 1; }
done
# The one hint allowed: the game is listed under both Education and Game.
desktop-file-validate "$share/applications/$id.desktop" | grep -v 'contains more than one main category' | grep . &&
    { echo "FAIL: desktop-file-validate"; exit 1; }
appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml"
# The translations merged in: the entry's and the metainfo's texts in German.
grep -q '^Comment\[de\]=.' "$share/applications/$id.desktop" || { echo "FAIL: the desktop entry has no German Comment"; exit 1; }
grep -q '^GenericName\[de\]=.' "$share/applications/$id.desktop" || { echo "FAIL: the desktop entry has no German GenericName"; exit 1; }
grep -q '<summary xml:lang="de">' "$share/metainfo/$id.metainfo.xml" || { echo "FAIL: the metainfo has no German summary"; exit 1; }
gzip -t "$share/man/man6/tessmara.6.gz"
echo "PASS: installed and valid"
