#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program under Wine in a German Windows locale: its captions
# read in German (by OCR), and so does a refused factor's box.
#   wine_language.sh TESSMARA_EXE
set -uo pipefail
exe=$1
. "$(dirname "$0")/wine_session.sh"
use_locale de_DE.UTF-8
need tesseract
tesseract --list-langs 2>/dev/null | grep -qx deu || fail "no tesseract data for German (tesseract-ocr-deu)"

start_game "$exe"
sleep 1
expect window "$wid" deu "Klicke nur auf" Faktor: Bis: Punkte: Los! Pause "Jede Minute"
# A factor of 0, typed as 100 with its 1 taken away.
type_into factor_box 100
xdotool key --clearmodifiers Home Delete
wait_for 10 eval '[ "$(windows | wc -l)" -ge 2 ]' || fail "no error box for the factor 00"
sleep 1.5  # the box is mapped; let it paint
# The box's face under this locale is a serif: read as a block of text.
# (OCR takes its 00 for DO or O0.)
seen=
for box in $(windows | grep -v "^$wid\$"); do
    capture box "$box"
    seen+=" $(read_picture box deu 200 6) $(read_picture box deu 300 6)"
done
for text in "ist kein gültiger Faktor"; do
    grep -qF -- "$text" <<<"$seen" || fail "the box: \"$text\" not seen in: $seen"
done
close_box_with_return
alive
close_game
echo "PASS: German captions and error box under a German locale"
