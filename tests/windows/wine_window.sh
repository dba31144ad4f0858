#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program under Wine, driven as a player drives it: the window's
# client area, Go! and the moving board, a press on a multiple, Pause and its
# report, the factor abc and its error box, then the window closed.
# With TESSMARA_SHOTS set, a picture of the window in play is left there.
#   wine_window.sh TESSMARA_EXE
set -uo pipefail
exe=$1
. "$(dirname "$0")/wine_session.sh"
need tesseract xclip

start_game "$exe"

size=$(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = 434x492 ] || fail "the client area is $size, not 434x492"

click go
sleep 1
crop board1 300 400 "$board_left" "$board_top"
sleep 0.5
crop board2 300 400 "$board_left" "$board_top"
same board1 board2 && fail "the board does not move after Go!"
alive
if [ -n "${TESSMARA_SHOTS:-}" ]; then
    mkdir -p "$TESSMARA_SHOTS"
    xwd -silent -id "$wid" | convert xwd:- "$TESSMARA_SHOTS/windows-playing.png"
fi

# Under the factor 1 every number is a multiple. Right after Go! a press
# scores, and Pause stops play before a row can leave the board: the report
# shows the best score the press made.
type_into factor_box 1
sleep 1.5  # the box is mapped; let it paint
window_count_is 1 || fail "a box for the factor 1"
click go
press_board 113 188
click pause
wait_for 10 window_count_is 2 || fail "no report after Pause"
sleep 1.5  # the box is mapped; let it paint
expect box "$(the_box)" eng "Time:" "Factor:" "Up to:" "MAX SCORE: 1"
close_box_with_return
alive

# abc goes into the factor box in one piece, pasted.
printf abc | xclip -selection clipboard
click factor_box
xdotool key --clearmodifiers ctrl+a ctrl+v
wait_for 10 window_count_is 2 || fail "no error box for the factor abc"
sleep 1.5  # the box is mapped; let it paint
# (OCR reads the small c now and then as an e.)
expect box "$(the_box)" eng "ab" "is not a valid integer value"
close_box_with_return
alive

close_game
echo "PASS: 434x492, the board moves, a press on a multiple scores, the report and the error box read right, exit 0"
