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
        start_steps_in_weston "$path" WAYLAND_DEBUG=client QT_SCALE_FACTOR=$scale
        for ticks in 30 57; do
            step "tick $ticks"
            read -r w h x y < <(window_box)
            convert "$work/box.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/$path-$scale-$ticks.png"
        done
        made=$(grep -c 'wl_subcompositor@[0-9]*\.get_subsurface' "$work/game.log")
        grep -v '^\[' "$work/game.log" | grep -q 'painted as a widget' && aside=yes || aside=no
        alive
        stop_game
        exec 4>&-
        stop_weston
        [ "$path" = direct ] && echo "scale $scale: the direct path made $made sub-surfaces; stepped aside: $aside"
    done
    paths_agree "at scale $scale" "$scale-30" "$scale-57"
    echo "scale $scale: the direct path's window is the widget path's, pixel for pixel"
done
