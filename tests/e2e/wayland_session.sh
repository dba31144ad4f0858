#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the Wayland tests share: weston on an X server of the test's own, the game in it natively, presses into weston's window.
# Sourced by the tests; skips (exit 77) where weston or the X tools are missing.
. "$(dirname "${BASH_SOURCE[0]}")/test_basics.sh"

need Xvfb weston xdotool xwd convert compare

export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work
background='#204060'
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff${background#\#}
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
EOF

start_xvfb 1200x1200x24

# Starts a weston of its own (any extra arguments go to it) and finds its
# window on the X server; sets weston and output.
weston_count=0
start_weston() {
    weston_count=$((weston_count + 1))
    local log="$work/weston$weston_count.log"
    export WAYLAND_DISPLAY=wayland-test$weston_count
    weston --backend=x11-backend.so --use-pixman --width=1100 --height=1100 --socket="$WAYLAND_DISPLAY" \
           --config="$work/weston.ini" "$@" >"$log" 2>&1 &
    weston=$!
    pids+=("$weston")
    wait_for 10 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || { cat "$log"; skip "weston did not start"; }
    wait_for 5 grep -q 'window id' "$log" || fail "weston did not open its window"
    output=$(sed -n 's/.*window id \([0-9]*\).*/\1/p' "$log" | head -1)
    # The pointer off weston's window, so that no cursor is drawn.
    xdotool mousemove 1190 1190
}
stop_weston() { kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; }

# weston's picture of its output, as PNG.
screenshot() { xwd -silent -id "$output" | convert xwd:- "$work/$1.png"; }
# The box around what is not weston's background: "width height x y".
window_box() {
    screenshot box
    convert "$work/box.png" -bordercolor "$background" -border 1 -format '%@' info: | tr 'x+' '  ' |
        awk '{print $1, $2, $3 - 1, $4 - 1}'
}
opened() { read -r box_w box_h box_x box_y < <(window_box); [ "$box_w" -ge "$1" ] && [ "$box_h" -ge "$2" ]; }

# Starts the game in the current weston with the environment given, waits
# until its window shows; sets pid and the window's box.
start_game() {
    env "$@" QT_QPA_PLATFORM=wayland "$game" <&0 >"$work/game.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    sleep 0.5
    if ! kill -0 "$pid" 2>/dev/null && grep -q 'platform plugin' "$work/game.log"; then
        skip "Qt's Wayland platform plugin is not installed"
    fi
    wait_for 10 opened 400 400 || { cat "$work/game.log"; fail "the window did not show"; }
}
stop_game() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }

# The client area's corner in weston's output, past the decoration (equal
# at the sides and the bottom); sets left and top.
client_corner() {
    local w h x y
    read -r w h x y < <(window_box)
    local side=$(( (w - 434 * ${1:-1}) / 2 ))
    left=$((x + side))
    top=$((y + h - 492 * ${1:-1} - side))
}
# A press at a point of the client area, in its pixels.
press() { xdotool mousemove --window "$output" $((left + $1)) $((top + $2)) sleep 0.1 click 1 sleep 0.2 mousemove 1190 1190; }
# A part of the client area as PNG: name, width, height, x, y.
crop() { screenshot "$1"; convert "$work/$1.png" -crop "$2x$3+$((left + $4))+$((top + $5))" +repage "$work/$1.png"; }
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }

# Closes the window by its decoration's close button (drawn at the screen's
# scale, whatever the toolkit's) and checks that the game ends with 0.
close_game() {
    local w h x y
    read -r w h x y < <(window_box)
    xdotool mousemove --window "$output" $((x + w - 18)) $((y + 15)) sleep 0.1 click 1
    # A sanitized build checks for leaks on its way out, which takes a while on a busy machine.
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$pid" 2>/dev/null && fail "the game did not end when its window closed"
    wait "$pid"
    local status=$?
    [ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the game ended with status $status"; }
}
alive() { kill -0 "$pid" 2>/dev/null || { cat "$work/game.log"; fail "the game ended early"; }; }
