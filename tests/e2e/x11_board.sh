#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The board's direct path on X11: the same picture as the widget path at QT_SCALE_FACTOR 1, 1.25, 1.5 and 2, after
# some ticks and again after a hide and show and more ticks.
#   x11_board.sh GAME BOARD_STEPS
game=$1
steps=$2
. "$(dirname "$0")/harness.sh"
need compare

# The X windows in the window's: the board's own, on the direct path.
child_windows() { xwininfo -id "$wid" -tree | grep -c '^ *0x' || true; }
warnings() { grep -c 'painted as a widget from now on' "$work/game.log" || true; }

for scale in 1 1.25 1.5 2; do
    # An X server of its own for each scale, as each weston case has: what
    # one scale leaves behind in it cannot reach the next. The servers stay
    # until the end, so that none takes the display number of one just gone.
    start_x11 1200x1200x24
    for path in direct widget; do
        rm -f "$work/commands"; mkfifo "$work/commands"
        exec 4<>"$work/commands"
        if [ "$path" = widget ]; then export TESSMARA_NO_DIRECT=1; else unset TESSMARA_NO_DIRECT; fi
        QT_SCALE_FACTOR=$scale game=$steps start_game <&4
        step "tick 30"
        xwd -silent -id "$wid" | convert xwd:- "$work/$path-a.png"
        step hide
        step show
        step "tick 57"
        xwd -silent -id "$wid" | convert xwd:- "$work/$path-b.png"
        children=$(child_windows)
        warned=$(warnings)
        alive
        stop_game
        exec 4>&-
        want=0
        [ "$path" = direct ] && want=1
        [ "$children" -eq "$want" ] && [ "$warned" -eq 0 ] ||
            fail "at scale $scale the $path path's window holds $children X windows and warned $warned times, not $want and none"
    done
    unset TESSMARA_NO_DIRECT
    paths_agree "at scale $scale" a b
    echo "scale $scale: the direct path's window is the widget path's, pixel for pixel, before and after a hide and show"
done
