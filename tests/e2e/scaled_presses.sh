#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built game on its own X server at twice the resolution: a press on the
# board's last screen column, at its edge and in its last row's reach, lands
# on the board. Before the first Go! every press on the board brings up the
# conversion error, so a box shows that the press was taken.
# Skips (exit 77) where no X server can be started.
#   scaled_presses.sh GAME
set -uo pipefail
game=$1
. "$(dirname "$0")/harness.sh"
start_x11 openbox

export QT_SCALE_FACTOR=2
start_game
# Presses among the window's screen pixels, twice the client area's.
for spot in "599 100" "598 100" "0 0" "599 0"; do
    read -r x y <<<"$spot"
    press_in "$wid" $((2 * board_left + x)) $((2 * board_top + y))
    wait_for 5 window_count_is 2 || fail "a press on the board's screen pixel $x, $y was lost"
    close_box_with_return
    alive
done
close_game
echo "PASS: presses on the board's edge pixels land on it at scale 2"
