#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The board's direct path under weston: the same picture as the widget path at scales 1 and 2, a moving board, presses through.
#   wayland_board.sh GAME
game=$1
. "$(dirname "$0")/wayland_session.sh"

# The board's own sub-surface is the only one the game makes.
subsurfaces() { grep -c 'wl_subcompositor@[0-9]*\.get_subsurface' "$work/game.log"; }

# The window as weston shows it, a second after it opened, on each path.
for scale in 1 2; do
    for path in direct widget; do
        start_weston
        extra=()
        [ "$path" = widget ] && extra=(TESSMARA_NO_DIRECT=1)
        start_game WAYLAND_DEBUG=client QT_SCALE_FACTOR=$scale "${extra[@]}"
        sleep 1
        alive
        read -r w h x y < <(window_box)
        convert "$work/box.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/$path$scale.png"
        made=$(subsurfaces)
        close_game
        stop_weston
        if [ "$path" = direct ]; then
            [ "$made" -ge 1 ] || fail "at scale $scale the board did not take the direct path"
        else
            [ "$made" -eq 0 ] || fail "at scale $scale the widget path made a sub-surface"
        fi
    done
    differ=$(compare -metric AE "$work/direct$scale.png" "$work/widget$scale.png" null: 2>&1)
    [ "$differ" = 0 ] || fail "at scale $scale the direct path's window differs from the widget path's in $differ pixels"
    echo "scale $scale: the direct path's window is the widget path's, pixel for pixel"
done

# Play on the direct path: the board moves, a press on it reaches the game
# (the score changes), and the game ends cleanly.
start_weston
start_game
sleep 1
client_corner
press 375 388   # Clear
press 98 459    # Go!
sleep 2
crop board1 300 400 27 32
sleep 0.3
crop board2 300 400 27 32
same board1 board2 && fail "the board does not move"
crop score1 84 33 333 61
press 140 220   # a number in the second column
sleep 0.3
crop score2 84 33 333 61
same score1 score2 && fail "a press on the board did not reach the game"
alive
close_game
echo "the board moves on the direct path, takes presses and the game ends cleanly"
