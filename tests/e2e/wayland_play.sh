#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game played under weston as a player plays it, with the mouse and the keyboard, then closed by its
# decoration's close button: it ends with 0 and says nothing. Run in the sanitizer build, any report on the way out
# fails it, the leak checker's included: the keyboard is what makes the toolkit's Wayland input build its state.
#   wayland_play.sh GAME
game=$1
. "$(dirname "$0")/harness.sh"
need weston convert
start_x11
start_weston 440x525

start_game_in_weston WAYLAND_DEBUG=client QT_WAYLAND_DECORATION=bradient
click clear
click go
end=$((SECONDS + 8))
while [ $SECONDS -lt $end ]; do press_board $((RANDOM % 300)) $((RANDOM % 400)); done
type_into factor_box 3
type_into range_box 50
# Each typed key comes to the game as a press and a release.
keys=$(grep -c 'wl_keyboard@[0-9]*\.key(' "$work/game.log")
[ "$keys" -ge 6 ] || fail "$keys key events reached the game for the 3 digits typed"
end=$((SECONDS + 4))
while [ $SECONDS -lt $end ]; do press_board $((RANDOM % 300)) $((RANDOM % 400)); done
click pause
sleep 1
xdotool key --clearmodifiers Return
alive
close_game_in_weston
said=$(grep -v '^\[' "$work/game.log")
[ -z "$said" ] || fail "the game printed: $said"
echo "PASS: played with the mouse and the keyboard, paused, and closed by the decoration's close button"
