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
. "$(dirname "$0")/test_basics.sh"

need Xvfb weston xdotool xwd

start_xvfb 1024x768x24

# An output just the size of the window with its title bar, and no panel:
# weston then places the window at the output's corner.
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff204060
locking=false
EOF
weston --backend=x11-backend.so --use-pixman --width=440 --height=525 --socket=wayland-test \
    --config="$work/weston.ini" --log="$work/weston.log" >/dev/null 2>&1 &
pids+=($!)
wait_for 10 test -S "$work/wayland-test" || { cat "$work/weston.log"; skip "weston did not start"; }
output() { xdotool search --class '^weston' 2>/dev/null | head -1; }
wait_for 5 output >/dev/null || fail "weston opened no window on the X server"
wid=$(output)

# The game's window is drawn with Qt's own title bar; its client area starts
# below and right of that frame.
frame_left=3 frame_top=30
press() { xdotool mousemove --window "$wid" $(($1 + frame_left)) $(($2 + frame_top)) sleep 0.05 click 1; }
screenshot() { xwd -silent -id "$wid" >"$work/$1.xwd"; }
differs() { ! cmp -s "$work/$1.xwd" "$work/$2.xwd"; }
alive() { kill -0 "$pid" 2>/dev/null || { cat "$work/game.log"; fail "the game ended early"; }; }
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

screenshot empty
# No X server for the game: it must speak Wayland or fail.
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-test WAYLAND_DEBUG=client \
    QT_WAYLAND_DECORATION=bradient "$game" >"$work/game.log" 2>&1 &
pid=$!
pids+=("$pid")
shown() { screenshot shown; differs empty shown; }
wait_for 10 shown || { cat "$work/game.log"; fail "the window did not show"; }
wait_for 5 toplevel_count_is 1 || fail "the game made $(toplevels | wc -l) top-level windows, not one"
requests | grep -q 'xdg_toplevel@[0-9]*\.set_app_id("io.github.tessmara.Tessmara")' ||
    fail "the compositor was not given the app id io.github.tessmara.Tessmara"
sleep 0.3

press 98 459                      # Go!
press 60 100
alive
screenshot playing1; sleep 0.5; screenshot playing2
differs playing1 playing2 || fail "the board does not move while playing"

press 258 459                     # Pause
wait_for 5 toplevel_count_is 2 || fail "no report after Pause"
report=$(toplevels | tail -1)
report_surface=$(newest_surface)
wait_for 5 on_output "$report_surface" || fail "the report's window does not show"
screenshot paused1; sleep 0.5; screenshot paused2
differs paused1 paused2 && fail "the board still moves while paused"
xdotool key --window "$wid" Return 2>/dev/null
closed() { requests | grep -q "xdg_toplevel@$report\.destroy()"; }
wait_for 5 closed || fail "the report did not close on Return"
alive

# The close button at the title bar's right end.
xdotool mousemove --window "$wid" 422 15 sleep 0.05 click 1
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_for 30 ended || fail "the game did not end when its window closed"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { tail -20 "$work/game.log"; fail "the game ended with status $status"; }
said=$(grep -v '^\[' "$work/game.log")
[ -z "$said" ] || fail "the game printed: $said"
echo "PASS: a native Wayland window with its app id, played, paused with a report, and closed"
