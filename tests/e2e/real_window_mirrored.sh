#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built game in a real window in a language written right to left, under
# LANGUAGE=he, LANGUAGE=ar and LANGUAGE=ur: the window is mirrored as a
# right-to-left desktop mirrors a program, in Urdu by the game's own
# translation alone (Qt has none). The panel's captions are read by
# OCR left of the board, the sentence's and the buttons' in the rest of the
# window; the board's edges stand at their mirrored places; Go! and Pause
# work where they are drawn, a press on a number at the board's far side
# scores, and a refused factor's box reads in the language. Where OCR cannot
# read a caption, the control's pixels are compared with its translation
# drawn by DRAWN_CAPTION in the face the language is read in.
# Skips (exit 77) where no X server can be started or a tool is missing.
#   real_window_mirrored.sh GAME DRAWN_CAPTION
set -uo pipefail
game=$1 drawn_caption=$2
. "$(dirname "$0")/harness.sh"
need tesseract convert compare
for language in heb ara urd; do
    tesseract --list-langs 2>/dev/null | grep -qx "$language" || skip "no tesseract data for $language"
done
start_x11 openbox
mirrored_window
# The strip left of the board, where the mirrored panel stands.
parts[panel]="0 0 $board_left 492"

# How light a pixel of a captured picture is, 0 to 255.
lightness() { convert "xwd:$work/$1.xwd" -crop "1x1+$2+$3" -format '%[fx:int(255*intensity)]' info:; }
# The score box within its frame, as a picture of its own.
score_box() {
    local x y
    read -r x y < <(control score)
    screenshot "$1"
    convert "xwd:$work/$1.xwd" -crop "76x25+$((x - 38))+$((y - 12))" +repage "$work/$1.png"
}
score_changed() { score_box score_after; ! same score_before score_after; }

# The Pause button's designed place, mirrored as the window is: x y width height.
pause_button="$((client_width - 189 - 138)) 438 138 42"
# A picture's ink, where it is darker than mid grey, inside a control's edge;
# and the same grown by a pixel each way.
ink() {
    convert "$work/$1.png" -crop "$(($2 - 8))x$(($3 - 8))+4+4" +repage -colorspace Gray -threshold 50% "$work/$1-ink.png"
    convert "$work/$1-ink.png" -negate -morphology Dilate Square:1 -negate "$work/$1-near.png"
}
# How many pixels of one picture's ink lie past the other's grown ink.
stray() {
    convert "$work/$1-ink.png" -negate "$work/$2-near.png" -compose Multiply -composite -format '%[fx:int(mean*w*h+0.5)]' info:
}
# caption_drawn FACE CONTEXT SOURCE X Y WIDTH HEIGHT: the control at that
# place of the window's picture shows the translation of SOURCE, as the test
# draws it bold at 19 pixels in FACE, each picture's ink within a pixel of the
# other's (antialiased edges fall either side of mid grey on the button's
# grey); a wrong wording, a face standing in, a letter missing or a join
# broken leaves whole strokes astray.
caption_drawn() {
    local face=$1 context=$2 source=$3 x=$4 y=$5 w=$6 h=$7 astray
    "$drawn_caption" "$face" 19 bold "$w" "$h" "$context" "$source" "$work/drawn.png" ||
        fail "the caption $source could not be drawn in $face"
    convert "xwd:$work/window.xwd" -crop "${w}x$h+$x+$y" +repage "$work/shown.png"
    ink drawn "$w" "$h"
    ink shown "$w" "$h"
    astray=$(( $(stray drawn shown) + $(stray shown drawn) ))
    [ "$astray" -le 3 ] || fail "the window: the $source button is not its caption drawn in $face: $astray pixels astray"
}

# A factor text whose value is 0: typed 100 and its 1 removed, which leaves 00.
refuse_factor() {
    type_into factor_box 100
    xdotool key --clearmodifiers Home Delete
    wait_for 5 window_count_is 2 || fail "no error box for the factor 00"
}

# play TESSERACT_LANGUAGE PANEL_CAPTION... -- CAPTION... -- BOX_TEXT...
play() {
    local ocr=$1 panel=() captions=() box
    shift
    while [ "$1" != -- ]; do panel+=("$1"); shift; done
    shift
    while [ "$1" != -- ]; do captions+=("$1"); shift; done
    shift
    start_game
    look_away
    capture window "$wid"
    cp "$work/window.xwd" "$work/panel.xwd"
    read_picture panel "$ocr" 200 >"$work/panel.txt"
    read_picture window "$ocr" 200 >"$work/window.txt"
    expect panel "$wid" "$ocr" "${panel[@]}"
    expect window "$wid" "$ocr" "${captions[@]}"
    [ -z "$pause_face" ] || caption_drawn "$pause_face" TForm1 Pause $pause_button

    # The board's grid has its left and right edges at their mirrored places;
    # where the board would start unmirrored stands the Clear button.
    local row=$((board_top + 330))
    [ "$(lightness window "$board_left" "$row")" -lt 64 ] || fail "no board edge at $board_left, its mirrored left"
    [ "$(lightness window $((board_left + board_width - 1)) "$row")" -lt 64 ] ||
        fail "no board edge at $((board_left + board_width - 1)), its mirrored right"
    [ "$(lightness window 27 "$row")" -gt 128 ] || fail "a board edge at 27, where the unmirrored board starts"

    click go
    moves || fail "Go! where it is drawn does not start play"
    click pause
    wait_for 5 window_count_is 2 || fail "no report after Pause where it is drawn"
    close_box_with_return
    # The board stands still: only the press changes the score. Its far
    # column lies over the panel of an unmirrored window.
    score_box score_before
    press_board 290 10
    wait_for 5 score_changed || fail "a press on the board's far column did not score"

    refuse_factor
    box=$(the_box)
    sleep 0.2  # the box is mapped; let it paint
    capture box "$box"
    read_picture box "$ocr" 200 >"$work/box.txt"
    expect box "$box" "$ocr" "$@"
    close_box_with_return
    alive
    close_game
}

unset LC_ALL LC_MESSAGES
pause_face=
export LANGUAGE=he LANG=he_IL.UTF-8
play heb "ניקוד:" "גורם:" "עד" "איפוס" "כל דקה" -- "לחצו רק על הכפולות של" "קדימה!" "השהיה" -- "00" "אינו גורם תקין"
# Egypt writes ٠–٩, which the reading of the picture takes for other
# digits; kept at 0-9 as a school may keep them, the box shows the typed
# "00" as it does in Hebrew, which it does only if the program heeds that.
export LANGUAGE=ar LANG=ar_EG.UTF-8 TESSMARA_WESTERN_DIGITS=1
play ara "النقاط:" "العامل:" -- "انقر فقط على مضاعفات العدد" "انطلق!" "إيقاف مؤقت" -- "00" "ليس عامل"
# Pakistan writes 0-9 by itself. The reading takes the captions without
# their colons, and in Naskh misses the dots of "دبائیں"'s ب, and the
# box's "00" in Naskh's digits; Hebrew's and Arabic's show it kept.
# Pause it reads only now and then: its button is compared with its
# translation drawn in Naskh.
unset TESSMARA_WESTERN_DIGITS
export LANGUAGE=ur LANG=ur_PK.UTF-8
pause_face="Noto Naskh Arabic UI"
play urd "اسکور" "جزو ضربی" "منٹ" -- "صرف اس کے اضعاف" "مٹائیں" "شروع!" -- "درست جزو ضربی"
echo "PASS: mirrored under Hebrew, Arabic and Urdu: the panel left of the board, Go!, Pause and a press where drawn"
