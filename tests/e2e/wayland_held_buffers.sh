#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The board's direct path under weston when the compositor never releases the board's buffers: the board warns once,
# goes on as a widget and keeps moving.
#   wayland_held_buffers.sh GAME HOLD_RELEASES_SHIM
game=$1
shim=$2
. "$(dirname "$0")/harness.sh"
need weston convert compare
start_x11 1200x1200x24
# A preloaded library must not stop a sanitized game.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

start_weston
start_game_in_weston LD_PRELOAD="$shim"
click clear
click go
sleep 3
crop board1 300 400 "$board_left" "$board_top"
sleep 0.5
crop board2 300 400 "$board_left" "$board_top"
same board1 board2 && { cat "$work/game.log"; fail "the board does not move once its buffers are held"; }
warned=$(grep -c 'painted as a widget from now on: the compositor has not released' "$work/game.log")
[ "$warned" -eq 1 ] || { cat "$work/game.log"; fail "$warned warnings of the held buffers, not one"; }
alive
close_game_in_weston
echo "PASS: held buffers are warned of once, and the board goes on moving as a widget"
