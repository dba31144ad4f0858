#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built game in a real window in a second language: under LANGUAGE=de
# its captions and a refused factor's box read in German, the typed text in
# it; under LANG=C in English. The window's texts are read back by OCR.
# Skips (exit 77) where no X server can be started or a tool is missing.
#   real_window_language.sh GAME
set -uo pipefail
game=$1
. "$(dirname "$0")/harness.sh"
need tesseract convert
for language in deu eng; do
    tesseract --list-langs 2>/dev/null | grep -qx "$language" || skip "no tesseract data for $language"
done
start_x11 openbox

# A factor text whose value is 0: typed 100 and its 1 removed, which leaves 00.
refuse_factor() {
    type_into factor_box 100
    xdotool key --clearmodifiers Home Delete
    wait_for 5 window_count_is 2 || fail "no error box for the factor 00"
}

# play TESSERACT_LANGUAGE CAPTION... -- BOX_TEXT...: the window is read while
# the player refuses a factor.
play() {
    local ocr=$1 captions=() box reading
    shift
    while [ "$1" != -- ]; do captions+=("$1"); shift; done
    shift
    start_game
    capture window "$wid"
    read_picture window "$ocr" 200 >"$work/window.txt" &
    reading=$!
    refuse_factor
    box=$(the_box)
    sleep 0.2  # the box is mapped; let it paint
    capture box "$box"
    read_picture box "$ocr" 200 >"$work/box.txt"
    wait "$reading"
    expect window "$wid" "$ocr" "${captions[@]}"
    expect box "$box" "$ocr" "$@"
    close_box_with_return
    alive
    close_game
}

unset LC_ALL LC_MESSAGES
export LANGUAGE=de LANG=de_DE.UTF-8
play deu "Klicke nur auf Vielfache von" Faktor: Bis: Punkte: Los! -- "00" "kein gültiger Faktor"
unset LANGUAGE
export LANG=C
play eng "Click only on the multiples of" Factor: "UP to:" Score: Go! Clear -- "00" "is not a valid factor"
echo "PASS: German captions and error box under LANGUAGE=de, English under LANG=C"
