#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a shipped translation lags behind the sources: a .ts file that
# lupdate would change, a message unfinished or vanished, a language of po/
# with a text untranslated or fuzzy.
#   fresh_test.sh SOURCE_DIR LUPDATE "LUPDATE OPTIONS" LANGUAGES... -- SOURCES...
set -euo pipefail
source_dir=$1 lupdate=$2 options=$3
shift 3
languages=()
while [ "$1" != -- ]; do languages+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# The template holds exactly the texts of the desktop entry and the metainfo.
id=io.github.tessmara.Tessmara
xgettext --from-code=UTF-8 --no-location -o "$work/now.pot" "$source_dir/data/$id.desktop" "$source_dir/data/$id.metainfo.xml"
msgcmp --use-untranslated "$work/now.pot" "$source_dir/po/tessmara.pot" >/dev/null 2>&1 &&
    msgcmp --use-untranslated "$source_dir/po/tessmara.pot" "$work/now.pot" >/dev/null 2>&1 ||
    fail "po/tessmara.pot is stale; build the update_translations target"

for language in "${languages[@]}"; do
    ts=$source_dir/translations/tessmara_$language.ts
    [ -f "$ts" ] || { fail "no translations/tessmara_$language.ts"; continue; }
    cp "$ts" "$work/"
    # shellcheck disable=SC2086 # the options are words
    "$lupdate" -silent $options "$@" -ts "$work/tessmara_$language.ts"
    cmp -s "$ts" "$work/tessmara_$language.ts" ||
        { fail "tessmara_$language.ts is stale; build the update_translations target"; diff "$ts" "$work/tessmara_$language.ts" | head -20; }
    if grep -nE 'type="(unfinished|vanished|obsolete)"' "$ts"; then fail "tessmara_$language.ts is not finished"; fi

    po=$source_dir/po/$language.po
    grep -qx "$language" "$source_dir/po/LINGUAS" || fail "po/LINGUAS lacks $language"
    [ -f "$po" ] || { fail "no po/$language.po"; continue; }
    statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "po/$language.po: $statistics"
    case $statistics in *untranslated* | *fuzzy*) fail "po/$language.po: $statistics" ;; esac
    # Every text of the template has its translation, and no other.
    msgcmp "$po" "$source_dir/po/tessmara.pot" 2>&1 || fail "po/$language.po does not match po/tessmara.pot"
    [ -z "$(msgattrib --only-obsolete "$po")" ] || fail "po/$language.po keeps obsolete texts"
done
[ "$status" -eq 0 ] && echo "PASS: ${#languages[@]} languages fresh and whole"
exit "$status"
