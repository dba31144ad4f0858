#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The board's direct path under weston at scales that are not whole numbers: the window is the widget path's, pixel
# for pixel, after some ticks and again after more.
#   wayland_fractional.sh GAME BOARD_STEPS
game=$1
steps=$2
. "$(dirname "$0")/harness.sh"
need weston convert compare
start_x11 1200x1200x24

for scale in 1.75 1.25; do
    for path in direct widget; do
        start_weston
        rm -f "$work/commands"; mkfifo "$work/commands"
        exec 4<>"$work/commands"
        extra=()
        [ "$path" = widget ] && extra=(TESSMARA_NO_DIRECT=1)
        game=$steps start_game_in_weston WAYLAND_DEBUG=client QT_SCALE_FACTOR=$scale "${extra[@]}" <&4
        for ticks in 30 57; do
            step "tick $ticks"
            read -r w h x y < <(window_box)
            convert "$work/box.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/$path$scale-$ticks.png"
        done
        made=$(grep -c 'wl_subcompositor@[0-9]*\.get_subsurface' "$work/game.log")
        grep -v '^\[' "$work/game.log" | grep -q 'painted as a widget' && aside=yes || aside=no
        alive
        stop_game
        exec 4>&-
        stop_weston
        [ "$path" = direct ] && echo "scale $scale: the direct path made $made sub-surfaces; stepped aside: $aside"
    done
    for ticks in 30 57; do
        differ=$(compare -metric AE "$work/direct$scale-$ticks.png" "$work/widget$scale-$ticks.png" null: 2>&1)
        [ "$differ" = 0 ] || fail "at scale $scale after $ticks ticks the direct path's window differs from the widget path's in $differ pixels"
    done
    same_a=$(compare -metric AE "$work/direct$scale-30.png" "$work/direct$scale-57.png" null: 2>&1)
    [ "$same_a" != 0 ] || fail "at scale $scale the board did not change with the ticks"
    echo "scale $scale: the direct path's window is the widget path's, pixel for pixel"
done
