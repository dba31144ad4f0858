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
. "$(dirname "$0")/x11_session.sh"

export QT_SCALE_FACTOR=2
start_game
# The board's top-left corner among the window's screen pixels.
left=54 top=64
for spot in "599 100" "598 100" "0 0" "599 0"; do
    read -r x y <<<"$spot"
    xdotool mousemove --window "$wid" $((left + x)) $((top + y)) sleep 0.05 click 1
    wait_for 5 window_count_is 2 || fail "a press on the board's screen pixel $x, $y was lost"
    close_box_with_return
    alive
done
close_game
echo "PASS: presses on the board's edge pixels land on it at scale 2"
