#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built game in a real window in a second language: under LANGUAGE=de
# its captions and a refused factor's box read in German, the typed text in
# it; under LANG=C in English. The window's texts are read back by OCR.
# Skips (exit 77) where no X server can be started or a tool is missing.
#   real_window_language.sh GAME
set -uo pipefail
game=$1
for tool in tesseract convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
for language in deu eng; do
    tesseract --list-langs 2>/dev/null | grep -qx "$language" || { echo "SKIP: no tesseract data for $language"; exit 77; }
done
. "$(dirname "$0")/x11_session.sh"

# The text OCR reads in a window, enlarged first: the captions are small.
# The board holds no caption: it is blanked, which halves the reading.
read_window() {
    local id=$1 language=$2 scale=$3 blank=()
    [ "$id" = "$wid" ] && blank=(-fill white -draw "rectangle 27,32 326,431")
    xwd -silent -id "$id" >"$work/read.xwd"
    convert "xwd:$work/read.xwd" "${blank[@]}" -colorspace Gray -scale "$scale%" "$work/read.png"
    tesseract "$work/read.png" - -l "$language" --psm 11 2>/dev/null | tr -s ' \n' ' '
}
# expect WHERE ID LANGUAGE TEXT...: every text is seen in the window; OCR
# misreads a small text now and then, so a second reading at another scale
# may add what the first missed.
expect() {
    local where=$1 id=$2 language=$3 seen text
    shift 3
    seen=$(read_window "$id" "$language" 300)
    for text in "$@"; do
        grep -qF -- "$text" <<<"$seen" && continue
        seen+=" $(read_window "$id" "$language" 200)"
        break
    done
    for text in "$@"; do
        grep -qF -- "$text" <<<"$seen" || fail "$where: \"$text\" not seen in: $seen"
    done
}

# A factor text whose value is 0: typed 100 and its 1 removed, which leaves 00.
refuse_factor() {
    type_into 375 179 100
    xdotool key --clearmodifiers Home Delete
    wait_for 5 window_count_is 2 || fail "no error box for the factor 00"
}

# play TESSERACT_LANGUAGE CAPTION... -- BOX_TEXT...
play() {
    local ocr=$1 captions=()
    shift
    while [ "$1" != -- ]; do captions+=("$1"); shift; done
    shift
    start_game
    expect "the window" "$wid" "$ocr" "${captions[@]}"
    refuse_factor
    expect "the error box" "$(the_box)" "$ocr" "$@"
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
