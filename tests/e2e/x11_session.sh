#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the real-window tests share: an X server of their own with a window
# manager, the game started on it, and a player's presses and keys.
# Sourced by the tests; skips (exit 77) where no X server can be started.
. "$(dirname "${BASH_SOURCE[0]}")/test_basics.sh"

need Xvfb xdotool xwd openbox xprop xwininfo

export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work
start_xvfb 1024x768x24
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
windows() { xdotool search --all --onlyvisible --pid "$pid" --name '^Tessmara$' 2>/dev/null; }
window_count_is() { [ "$(windows | wc -l)" -eq "$1" ]; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the game ended early"; }
managed() { xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
# A press at a point of the window's client area.
press() { xdotool mousemove --window "$wid" "$1" "$2" sleep 0.05 click 1; }
screenshot() { xwd -silent -id "$wid" >"$work/$1.xwd"; }
the_box() { windows | grep -v "^$wid\$" | head -1; }
close_box_with_return() {
    local box
    box=$(the_box)
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key --clearmodifiers Return
    wait_for 5 window_count_is 1 || fail "a box did not close on Return"
}
# Selects the choice box's text and types over it.
type_into() {
    press "$1" "$2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$3"
}


# Starts the game (with any extra arguments) and waits until its window is
# framed; sets pid and wid.
start_game() {
    wait_for 10 wm_ready || skip "the window manager did not start"
    "$game" "$@" >"$work/game.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    wait_for 10 window_count_is 1 || { cat "$work/game.log"; fail "the window did not open"; }
    wid=$(windows)
    wait_for 5 managed || fail "the window manager did not frame the window"
}

# Closes the window as a player does and checks that the game ends with 0.
close_game() {
    xdotool windowfocus --sync "$wid"
    xdotool key --clearmodifiers alt+F4
    # A sanitized build checks for leaks on its way out, which takes a while on a busy machine.
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$pid" 2>/dev/null && fail "the game did not end when its window closed"
    wait "$pid"
    local status=$?
    [ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the game ended with status $status"; }
}
