#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary folder and checks what a desktop reads
# there: every file in its place, the desktop entry and the metainfo valid, and
# a software centre's catalogue composed from them, listing every language.
#   install_test.sh BUILD_DIR LANGUAGE...
set -euo pipefail
build=$1
shift
languages=("$@")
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
# The translations merged in: the entry's and the metainfo's texts in every
# language, and the window's where a software centre looks for them.
for language in "${languages[@]}"; do
    grep -q "^Comment\[$language\]=." "$share/applications/$id.desktop" || { echo "FAIL: the desktop entry has no Comment[$language]"; exit 1; }
    grep -q "^GenericName\[$language\]=." "$share/applications/$id.desktop" || { echo "FAIL: the desktop entry has no GenericName[$language]"; exit 1; }
    grep -q "<summary xml:lang=\"$language\">" "$share/metainfo/$id.metainfo.xml" || { echo "FAIL: the metainfo has no $language summary"; exit 1; }
    [ -s "$share/locale/$language/LC_MESSAGES/tessmara.qm" ] || { echo "FAIL: no $language translation in share/locale"; exit 1; }
done
gzip -t "$share/man/man6/tessmara.6.gz"

# A software centre's catalogue, composed from the installed tree: the
# metainfo joined with its desktop entry and icons, and its screenshot.
if command -v appstreamcli >/dev/null && appstreamcli compose --help >/dev/null 2>&1; then
    out=$root/composed
    appstreamcli compose --no-net --no-color --prefix=/usr --origin=tessmara --result-root="$out" \
        --hints-dir="$out/hints" --print-report=full "$root" >"$out.log" 2>&1 ||
        { cat "$out.log"; echo "FAIL: appstreamcli compose"; exit 1; }
    grep -qE '^ *(E|W):|error|warning' "$out.log" && { cat "$out.log"; echo "FAIL: appstreamcli compose reported"; exit 1; }
    catalog=$(zcat "$out/usr/share/swcatalog/xml/tessmara.xml.gz")
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" <<<"$catalog" ||
        { echo "FAIL: the catalogue has no desktop entry"; exit 1; }
    # The metainfo's <translation type="qt"> leads the catalogue to every
    # language, each whole. The catalogue counts a plural's every form as a
    # string, and gives each language its strings over the most any language
    # has: a whole one of fewer plural forms than Arabic's six stands lower.
    declare -A strings
    most=0
    for language in "${languages[@]}"; do
        strings[$language]=$(grep -cE '<translation>[^<]|<numerusform>' \
            "$(dirname "$0")/../../translations/tessmara_$language.ts")
        [ "${strings[$language]}" -gt "$most" ] && most=${strings[$language]}
    done
    for language in "${languages[@]}"; do
        whole=$((strings[$language] * 100 / most))
        grep -q "<lang percentage=\"$whole\">$language</lang>" <<<"$catalog" ||
            { echo "FAIL: the catalogue does not list $language at $whole%"; exit 1; }
    done
    for size in 48 64 128; do
        grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">" <<<"$catalog" &&
            [ -s "$out/usr/share/swcatalog/icons/tessmara/${size}x$size/$id.png" ] ||
            { echo "FAIL: the catalogue has no $size px icon"; exit 1; }
    done
    # The screenshot is a file of this repository, of the size the metainfo gives.
    image=$(grep -o '<image type="source"[^<]*' <<<"$catalog") ||
        { echo "FAIL: the catalogue has no screenshot"; exit 1; }
    file=$(dirname "$0")/../../${image##*/main/}
    [ -f "$file" ] || { echo "FAIL: the screenshot ${image##*>} is not in the repository"; exit 1; }
    read -r width height < <(od -An -tu1 -j16 -N8 "$file" |
        awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
    grep -q "width=\"$width\" height=\"$height\"" <<<"$image" ||
        { echo "FAIL: the screenshot is $width x $height, not as the metainfo says: $image"; exit 1; }
fi
echo "PASS: installed and valid"
