#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The board's direct path under weston: the same picture as the widget path at scales 1 and 2, a moving board, presses through.
#   wayland_board.sh GAME BOARD_STEPS
game=$1
steps=$2
. "$(dirname "$0")/harness.sh"
need weston convert compare
start_x11 1200x1200x24

# The board's own sub-surfaces: the only ones the program makes.
subsurfaces() { grep -c 'wl_subcompositor@[0-9]*\.get_subsurface' "$work/game.log"; }

# The same ticks on each path, at each scale, with the window hidden and
# shown between them (the window's surface is then made anew): the window as
# weston shows it must be the same, pixel for pixel.
for scale in 1 2; do
    for path in direct widget; do
        start_weston
        rm -f "$work/commands"; mkfifo "$work/commands"
        exec 4<>"$work/commands"
        extra=()
        [ "$path" = widget ] && extra=(TESSMARA_NO_DIRECT=1)
        game=$steps start_game_in_weston WAYLAND_DEBUG=client QT_SCALE_FACTOR=$scale "${extra[@]}" <&4
        step "tick 30"
        read -r w h x y < <(window_box)
        convert "$work/box.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/$path$scale-a.png"
        step hide
        step show
        step "tick 57"
        read -r w h x y < <(window_box)
        convert "$work/box.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/$path$scale-b.png"
        made=$(subsurfaces)
        alive
        stop_game
        exec 4>&-
        stop_weston
        if [ "$path" = direct ]; then
            [ "$made" -eq 2 ] || fail "at scale $scale the board made $made sub-surfaces, not one for each showing"
        else
            [ "$made" -eq 0 ] || fail "at scale $scale the widget path made a sub-surface"
        fi
    done
    for shot in a b; do
        differ=$(compare -metric AE "$work/direct$scale-$shot.png" "$work/widget$scale-$shot.png" null: 2>&1)
        [ "$differ" = 0 ] || fail "at scale $scale the direct path's window differs from the widget path's in $differ pixels"
    done
    same_a=$(compare -metric AE "$work/direct$scale-a.png" "$work/direct$scale-b.png" null: 2>&1)
    [ "$same_a" != 0 ] || fail "at scale $scale the board did not change with the ticks"
    echo "scale $scale: the direct path's window is the widget path's, pixel for pixel, before and after a hide and show"
done

# Play on the direct path: the board moves, a press on it reaches the game
# (the score changes), and the game ends cleanly.
start_weston
start_game_in_weston
sleep 1
click clear
click go
sleep 2
crop board1 300 400 "$board_left" "$board_top"
sleep 0.3
crop board2 300 400 "$board_left" "$board_top"
same board1 board2 && fail "the board does not move"
# A press always moves the score, but a row advance in the same moment may
# move it back: a second and a third press in other columns rule that out.
pressed=
for spot in "113 188" "183 298" "33 68"; do
    crop score1 84 33 333 61
    press_board $spot
    sleep 0.3
    crop score2 84 33 333 61
    same score1 score2 || { pressed=yes; break; }
done
[ -n "$pressed" ] || fail "a press on the board did not reach the game"
alive
close_game_in_weston
echo "the board moves on the direct path, takes presses and the game ends cleanly"
