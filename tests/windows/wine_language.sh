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
type_into 375 179 100
xdotool key --clearmodifiers Home Delete
wait_for 10 window_count_is 2 || fail "no error box for the factor 00"
sleep 1.5  # the box is mapped; let it paint
expect box "$(the_box)" deu "00" "kein gültiger Faktor"
close_box_with_return
alive
close_game
echo "PASS: German captions and error box under a German locale"
