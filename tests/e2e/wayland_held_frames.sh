#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The board's direct path under weston when the compositor stops for a few ticks, three times, and no tick follows
# the last of each: once it runs again the board shows the last tick's picture, the same as the widget path after
# the same ticks, pixel for pixel. The frames held each time are fewer than the bound, but more than it all told:
# the board never steps aside, as a tick after the stops shows (a board that stepped aside warns at its next tick).
#   wayland_held_frames.sh BOARD_STEPS
steps=$1
. "$(dirname "$0")/harness.sh"
need weston convert compare
start_x11 1200x1200x24

for path in direct widget; do
    start_weston
    start_steps_in_weston "$path"
    step "tick 30"
    # The first tick of each finds a buffer let go of; each tick after it is a frame held.
    for ticks in 13 12 14; do
        [ "$path" = direct ] && kill -STOP "$weston"
        step "tick $ticks"
        [ "$path" = direct ] && kill -CONT "$weston"
        sleep 0.5
    done
    read -r w h x y < <(window_box)
    convert "$work/box.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/$path.png"
    step "tick 1"
    warned=$(grep -c 'painted as a widget from now on' "$work/game.log")
    alive
    stop_game
    exec 4>&-
    stop_weston
    [ "$warned" -eq 0 ] || { cat "$work/game.log"; fail "the $path path stepped aside"; }
done
differ=$(compare -metric AE "$work/direct.png" "$work/widget.png" null: 2>&1)
[ "$differ" = 0 ] || fail "after the stops the direct path's window differs from the widget path's in $differ pixels"
echo "PASS: after each stop the direct path shows the last tick's picture, and 36 frames held in three stops leave it direct"
