#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The board's direct path under weston: the same picture as the widget path at output scales 1 and 2, each at
# QT_SCALE_FACTOR 1, 1.25, 1.5 and 1.75 (and 2 at output scale 1), a moving board, presses through.
#   wayland_board.sh GAME BOARD_STEPS
game=$1
steps=$2
. "$(dirname "$0")/harness.sh"
need weston convert compare
start_x11 2000x2000x24

# The board's own sub-surfaces: the only ones the program makes.
subsurfaces() { grep -c 'wl_subcompositor@[0-9]*\.get_subsurface' "$work/game.log"; }
warnings() { grep -v '^\[' "$work/game.log" | grep -c 'painted as a widget from now on' || true; }

# The same ticks on each path, at each scale, with the window hidden and
# shown between them (the window's surface is then made anew): the window as
# weston shows it must be the same, pixel for pixel. A sub-surface sits on
# whole pixels of its parent: where the widget paints the board's corner
# between two (27 and 32 points from the window's at 3 and 3.5 device pixels
# a point: 81 and 94.5), the board steps aside with one warning.
#   output scale, QT_SCALE_FACTOR, the direct path's board
cases=(
    "1 1 direct" "1 1.25 direct" "1 1.5 direct" "1 1.75 direct" "1 2 direct"
    "2 1 direct" "2 1.25 direct-board" "2 1.5 aside" "2 1.75 aside"
)
# Where the board stepped aside, only the board is compared: the step repaints
# the window, and at these scales the toolkit's partial repaints leave a stale
# pixel column here and there on the widget path (the edge of Pause). So at
# output scale 2 with factor 1.25 (direct-board): there, on a loaded machine,
# the top row of Pause came out differently in the two paths' windows.
# inside_board PICTURE SCREEN_SCALE FACTOR crops a window's picture to the
# board less 8 device pixels all round, as where it starts is known to a
# pixel or two (the decoration, the toolkit's rounding).
inside_board() {
    local picture=$work/$1.png w h client_w client_h left top width height side
    read -r w h < <(identify -format '%w %h\n' "$picture")
    read -r client_w client_h left top width height < <(awk -v screen="$2" -v factor="$3" '
        function nearest(v) { return int(v + 0.5) }
        BEGIN { s = screen * factor
                print nearest(434 * factor) * screen, nearest(492 * factor) * screen,
                      nearest(27 * s), nearest(32 * s), nearest(300 * s), nearest(400 * s) }')
    side=$(( (w - client_w) / 2 ))
    convert "$picture" -crop "$((width - 16))x$((height - 16))+$((side + left + 8))+$((h - client_h - side + top + 8))" \
            +repage "$picture"
}

# shoot_case: both paths' pictures of one case, and the checks of what each
# path made; sets mismatch to what differs between their pictures, if any.
shoot_case() {
    mismatch=
    size=1100x1100
    [ "$screen" = 2 ] && size=950x950  # 1900 x 1900 pixels
    for path in direct widget; do
        # A weston of its own places the window where it placed the other path's.
        start_weston "$size" --scale="$screen"
        start_steps_in_weston "$path" WAYLAND_DEBUG=client QT_SCALE_FACTOR=$factor
        step "tick 30"
        read -r w h x y < <(window_box)
        convert "$work/box.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/$path-a.png"
        step hide
        step show
        step "tick 57"
        read -r w h x y < <(window_box)
        convert "$work/box.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/$path-b.png"
        made=$(subsurfaces)
        warned=$(warnings)
        alive
        stop_game
        exec 4>&-
        stop_weston
        if [ "$path" = widget ]; then
            [ "$made" -eq 0 ] || fail "$name: the widget path made a sub-surface"
        elif [ "$board" != aside ]; then
            [ "$made" -eq 2 ] && [ "$warned" -eq 0 ] ||
                fail "$name: the board made $made sub-surfaces and warned $warned times, not one for each showing and none"
        else
            [ "$made" -eq 0 ] && [ "$warned" -eq 1 ] ||
                fail "$name: the board made $made sub-surfaces and warned $warned times, not none and once"
        fi
    done
    for shot in a b; do
        part=window
        if [ "$board" != direct ]; then
            for path in direct widget; do inside_board "$path-$shot" "$screen" "$factor"; done
            part=board
        fi
        differ=$(compare -metric AE "$work/direct-$shot.png" "$work/widget-$shot.png" null: 2>&1)
        [ "$differ" = 0 ] || mismatch="the direct path's $part differs from the widget path's in $differ pixels"
    done
}

for case in "${cases[@]}"; do
    read -r screen factor board <<<"$case"
    name="output scale $screen, factor $factor"
    shoot_case
    # On a loaded machine a repaint now and then lands between the toolkit's
    # partial updates: a difference must show twice to count.
    if [ -n "$mismatch" ]; then
        echo "$name: $mismatch; once more"
        shoot_case
    fi
    [ -z "$mismatch" ] || fail "$name: $mismatch"
    same_a=$(compare -metric AE "$work/direct-a.png" "$work/direct-b.png" null: 2>&1)
    [ "$same_a" != 0 ] || fail "$name: the board did not change with the ticks"
    echo "$name: the board is $board, the $part the widget path's, pixel for pixel, before and after a hide and show"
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
