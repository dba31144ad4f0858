#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built game in a real window on its own X server, driven as a player
# drives it: Go! and presses on the board, Pause and its report, a bad and a
# good text in each choice box, Clear and Go! again, then the window closed.
# On the way: what the desktop reads of the window (its X windows, its class
# and its icons).
# Skips (exit 77) where no X server can be started.
#   real_window.sh GAME
set -uo pipefail
game=$1
. "$(dirname "$0")/harness.sh"
start_x11 openbox

start_game

# The frame, title bar included, stands at the screen's corner.
read -r left _ top _ < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
x=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {print $NF}')
y=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ {print $NF}')
[ "$x" -eq "$left" ] && [ "$y" -eq "$top" ] || fail "the client area is at $x,$y, not below a frame at 0,0"

# No control but the board has an X window of its own under the window's
# (the board has one while it draws straight to the screen).
children=$(xwininfo -id "$wid" -tree | grep -c '^ *0x')
[ "$children" -le 1 ] || fail "the window holds $children X windows, not the board's alone"

# The desktop entry's StartupWMClass names the window's class, so task bars
# group the window with its launcher.
entry=$(dirname "$0")/../../data/io.github.tessmara.Tessmara.desktop
wm_class=$(xprop -id "$wid" WM_CLASS | sed 's/.*", "//; s/"$//')
grep -qx "StartupWMClass=$wm_class" "$entry" || fail "WM_CLASS $wm_class is not the desktop entry's StartupWMClass"

# The icon comes in every installed size, for task bars and switchers alike.
icons=$(xprop -len 1000000 -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr -dc '0-9x \n')
for size in 16 32 48 256; do
    grep -q "^ *$size x $size" <<<"$icons" || fail "_NET_WM_ICON lacks the ${size} px icon: $(echo $icons)"
done

click go
for spot in "33 68" "113 188" "183 298" "263 368"; do press_board $spot; done
alive
moves || fail "the board does not move while playing"

click pause
wait_for 5 window_count_is 2 || fail "no report after Pause"
close_box_with_return
alive

for box in factor_box range_box; do
    type_into $box x
    wait_for 5 window_count_is 2 || fail "no error box for a bad text in the $box"
    close_box_with_return
    type_into $box 3
    sleep 0.5
    window_count_is 1 || fail "a box for a good text in the $box"
    alive
done

click clear
click go
moves || fail "the board does not move after Clear and Go!"
alive

close_game
echo "PASS: played, paused, refused and took texts, cleared, and closed"
