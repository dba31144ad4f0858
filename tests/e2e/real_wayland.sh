#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built game as a native Wayland client of weston, driven by a player's
# presses: Go!, Pause and its report, then the window closed by its close
# button. weston's x11 backend runs on an X server of the test's own, so the
# presses sent to weston's window reach the game as real Wayland input.
# Skips (exit 77) where weston or the X server is missing.
#   real_wayland.sh GAME
set -uo pipefail
game=$1
. "$(dirname "$0")/harness.sh"
need weston convert
start_x11
# An output just the size of the window with its title bar: weston places
# the window at the output's corner.
start_weston 440x525

# Requests the game made of the compositor, from the client's side of the protocol.
requests() { grep -- '->' "$work/game.log"; }
toplevels() { requests | grep -o 'get_toplevel(new id xdg_toplevel@[0-9]*' | grep -o '[0-9]*$'; }
toplevel_count_is() { [ "$(toplevels | wc -l)" -eq "$1" ]; }
# The surface under the newest top-level window, and whether the compositor
# has put it on its output.
newest_surface() {
    local xdg
    xdg=$(requests | grep -o 'xdg_surface@[0-9]*\.get_toplevel' | tail -1 | grep -o '[0-9]*')
    requests | grep "get_xdg_surface(new id xdg_surface@$xdg," | tail -1 | grep -o 'wl_surface@[0-9]*'
}
on_output() { grep -q "^\[[0-9. ]*\] $1\.enter(wl_output@" "$work/game.log"; }

# No X server for the game: it must speak Wayland or fail.
start_game_in_weston -u DISPLAY WAYLAND_DEBUG=client QT_WAYLAND_DECORATION=bradient
wait_for 5 toplevel_count_is 1 || fail "the game made $(toplevels | wc -l) top-level windows, not one"
# The app id follows the top-level window's request, written a moment later.
has_app_id() { requests | grep -q 'xdg_toplevel@[0-9]*\.set_app_id("io.github.tessmara.Tessmara")'; }
wait_for 5 has_app_id ||
    fail "the compositor was not given the app id io.github.tessmara.Tessmara"
click go
press_board 33 68
alive
moves || fail "the board does not move while playing"

click pause
wait_for 5 toplevel_count_is 2 || fail "no report after Pause"
report=$(toplevels | tail -1)
report_surface=$(newest_surface)
wait_for 5 on_output "$report_surface" || fail "the report's window does not show"
# The report's first frames, and the focus passing to it, change the picture
# a moment longer; once that has settled, the board must stand still.
settled() { screenshot before; sleep 0.2; screenshot after; ! differs before after; }
wait_for 10 settled || fail "the board still moves while paused"
moves && fail "the board still moves while paused"
xdotool key --window "$wid" Return 2>/dev/null
closed() { requests | grep -q "xdg_toplevel@$report\.destroy()"; }
wait_for 5 closed || fail "the report did not close on Return"
alive

close_game_in_weston
said=$(grep -v '^\[' "$work/game.log")
[ -z "$said" ] || fail "the game printed: $said"
echo "PASS: a native Wayland window with its app id, played, paused with a report, and closed"
