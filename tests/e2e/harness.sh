#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The harness for the game in a real window, sourced by every real-window
# test, bench/measure.sh, bench/soak.sh and the screenshot script:
#  - a folder of its own ($work, also the XDG folders), removed at the end
#    with every process started through it;
#  - the servers: start_xvfb (with start_openbox when a test wants a window
#    manager) and start_weston on the current X server;
#  - the game: start_game on X11, start_game_in_weston under weston, each
#    setting pid and wid; close_game and close_game_in_weston close it as a
#    player does and check that it ends with 0; start_steps_in_weston and
#    step for the window driven step by step, and paths_agree for the
#    pictures of its direct and widget paths;
#  - the controls by name (go, pause, clear, factor_box, range_box,
#    show_mins, score, placed in controls.txt): control NAME gives the point
#    a player presses, in the client area's pixels, mirrored after
#    mirrored_window; click NAME presses it, press_board X Y presses the
#    board at its own pixels;
#  - the window read back by OCR: capture, read_picture and expect.
# Works under "set -e" too. Where the window system needs something else
# (Wine does), the caller sets before sourcing it:
#  - when_missing=fail: a missing tool or a server that does not start fails
#    the test, where it would skip it;
#  - any_process=yes: the game's windows are found by their title alone, and
#    the process started need not live to show them (they may be others');
#  - focus_with=windowactivate: how a window is given the keys (windowfocus);
#  - reread_after=SECONDS: how long OCR's second reading waits (0).
#   game=PROGRAM; . tests/e2e/harness.sh

work=$(mktemp -d)
chmod 700 "$work"
# Nothing a test reads comes from the home folder or a test before it:
# settings, caches (fontconfig's, the toolkit's, openbox's) and data.
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
pids=()
harness_finish() {
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap harness_finish EXIT
. "$(dirname "${BASH_SOURCE[0]}")/basics.sh"

when_missing=${when_missing:-skip} any_process=${any_process:-} focus_with=${focus_with:-windowfocus}
reread_after=${reread_after:-0}
# A tool or a server the test needs is not there: the test skips, or fails.
unavailable() { "$when_missing" "$*"; }

# Skips unless every tool is installed.
need() {
    local tool
    for tool in "$@"; do command -v "$tool" >/dev/null || unavailable "$tool is not installed"; done
}


# The window's controls, where a player presses them in the client area,
# from the table the web test reads too. In a language written right to left
# the window is mirrored within its client width, as the desktop mirrors a
# program: mirrored_window moves every place to its mirror, the board's
# corner included (its picture is not mirrored: board pixels keep their
# meaning).
controls_table=$(dirname "${BASH_SOURCE[0]}")/controls.txt
client_width=434 board_width=300 board_height=400 mirrored=
mirrored_window() {
    [ -z "$mirrored" ] || return 0
    mirrored=yes
    board_left=$((client_width - board_left - board_width))
}
control() {
    local x y
    read -r x y < <(awk -v name="$1" '$1 == name {print $2, $3}' "$controls_table")
    [ -n "$x" ] || fail "the window has no control named $1"
    [ -z "$mirrored" ] || [ "$1" = board ] || x=$((client_width - 1 - x))
    echo "$x $y"
}
read -r board_left board_top < <(control board)

# --- servers

# Starts an Xvfb of the given screen size (1024x768x24) on a display it picks
# itself; sets display and server. use_display makes it DISPLAY.
xvfb_count=0
start_xvfb() {
    xvfb_count=$((xvfb_count + 1))
    local file="$work/display.$xvfb_count"
    # -noreset: the server stays as it is when its last client leaves, so
    # the next game never meets it mid-reset.
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset 3>"$file" >/dev/null 2>&1 &
    server=$!
    pids+=("$server")
    wait_for 5 test -s "$file" || unavailable "Xvfb did not start"
    display=:$(cat "$file")
}
use_display() { export DISPLAY=$display; }

# An X server of the test's own as DISPLAY (of SIZE, 1024x768x24), with a
# window manager when asked: start_x11 [SIZE] [openbox]. Skips where the
# tools are missing.
start_x11() {
    local size=1024x768x24 manager= arg
    for arg in "$@"; do
        case $arg in openbox) manager=openbox ;; *) size=$arg ;; esac
    done
    need Xvfb xdotool xwd xprop xwininfo $manager
    start_xvfb "$size"
    use_display
    [ -z "$manager" ] || start_openbox
}

# A window manager on DISPLAY, so that windows are framed and take focus.
window_manager=
start_openbox() {
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for 30 wm_ready || unavailable "the window manager did not start within 30 s"
    window_manager=openbox
    # The first key sent through XTEST moves the core keyboard to XTEST's own
    # device, and the server tells every client the keymap changed: openbox
    # then drops its key grabs and makes them anew, and an Alt+F4 sent
    # meanwhile reaches the game as two plain keys. A key pressed now, before
    # any window, has that happen while nothing waits for a grab.
    xdotool key shift
}

# Starts weston with its X11 backend on DISPLAY, its output of the given size
# (1100x1100), with any further arguments; sets WAYLAND_DISPLAY for what
# comes next, weston (its pid), socket and output (its window on the X server).
weston_background='#204060'
weston_count=0
start_weston() {
    local size=${1:-1100x1100}
    shift || true
    weston_count=$((weston_count + 1))
    [ -f "$work/weston.ini" ] || cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff${weston_background#\#}
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
cursor-theme=blank
EOF
    # The shell's cursor is blank: weston draws none where the pointer first
    # stood, which would pass for a window or widen one.
    if [ ! -d "$work/icons" ]; then
        mkdir -p "$work/icons/blank/cursors"
        convert -size 1x1 xc:none "$work/blank.png"
        echo "1 0 0 $work/blank.png" | xcursorgen - "$work/icons/blank/cursors/left_ptr"
    fi
    local log="$work/weston$weston_count.log"
    socket=wayland-test$weston_count
    XCURSOR_PATH=$work/icons weston --backend=x11-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" --socket="$socket" \
           --config="$work/weston.ini" --idle-time=0 "$@" >"$log" 2>&1 &
    weston=$!
    pids+=("$weston")
    export WAYLAND_DISPLAY=$socket
    wait_for 10 test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$log"; unavailable "weston did not start"; }
    weston_window() { sed -n 's/.*window id \([0-9]*\).*/\1/p' "$log" | head -1; }
    wait_for 5 grep -q 'window id' "$log" || fail "weston did not open its window"
    output=$(weston_window)
    # Where the pointer rests off weston's output, so that no cursor is
    # drawn where the game's window will be. weston's own pointer stays where
    # the X pointer left its window: at its last pixel, under no window.
    weston_rest=$(xdotool getdisplaygeometry | awk '{print $1 - 5, $2 - 5}')
    local corner
    corner=$(xwininfo -id "$output" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w - 1, h - 1}')
    xdotool mousemove --window "$output" $corner sleep 0.1 mousemove $weston_rest
}
stop_weston() { kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null || true; }

# --- the game

# The visible windows of a process titled so (of any process with
# any_process); window_of waits for the first (10 s, or the milliseconds
# given) and prints it, or shows the log given.
windows_of() {
    local owner=(--pid "$1")
    [ -z "$any_process" ] || owner=()
    xdotool search --all --onlyvisible "${owner[@]}" --name "^$2\$" 2>/dev/null
}
window_of() {
    local pid=$1 title=$2 limit=${3:-10000} log=${4:-$work/game.log} start found=
    start=$(now_ms)
    until [ -n "$found" ]; do
        if { [ -z "$any_process" ] && ! kill -0 "$pid" 2>/dev/null; } || [ $(( $(now_ms) - start )) -gt "$limit" ]; then
            cat "$log" >&2
            fail "$title did not open its window"
        fi
        found=$(windows_of "$pid" "$title" | head -1) || true
        [ -n "$found" ] || sleep 0.01
    done
    echo "$found"
}
windows() { windows_of "$pid" Tessmara; }
window_count_is() { [ "$(windows | wc -l)" -eq "$1" ]; }
alive() { kill -0 "$pid" 2>/dev/null || { cat "$work/game.log"; fail "the game ended early"; }; }

# Starts $game (with any arguments) on DISPLAY, with the caller's standard
# input, and waits until its window shows (a new Wine prefix takes a while),
# framed when a window manager runs; sets pid and wid, and presses go to that
# window's client area.
start_game() {
    local started
    started=$(now_ms)
    "$game" "$@" <&0 >"$work/game.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    wid=$(window_of "$pid" Tessmara 60000) || exit 1
    client_left=0 client_top=0 pointer_rest=
    if [ -n "$window_manager" ]; then wait_for 10 managed || fail "the window manager did not frame the window"; fi
    echo "the window came up $(( $(now_ms) - started )) ms after the start"
}
managed() { xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# Starts $game in the current weston with the environment given, and waits
# until its window shows; sets pid, and wid to weston's window with the
# client area's corner in it.
start_game_in_weston() {
    # weston's own first picture would pass for a window.
    wait_for 10 weston_shows_nothing || fail "weston's output did not settle to its background"
    env "$@" QT_QPA_PLATFORM=wayland "$game" <&0 >"$work/game.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    sleep 0.5
    if ! kill -0 "$pid" 2>/dev/null && grep -q 'platform plugin' "$work/game.log"; then
        unavailable "Qt's Wayland platform plugin is not installed"
    fi
    wait_for 10 weston_shows_window || { cat "$work/game.log"; fail "the window did not show"; }
    wid=$output
    pointer_rest=$weston_rest
    client_corner
}
# start_steps_in_weston PATH [VARIABLE=VALUE...]: $steps, the window driven
# step by step, in the current weston on the direct or the widget path,
# reading its commands (step) from the descriptor 4.
start_steps_in_weston() {
    local path=$1 extra=()
    shift
    rm -f "$work/commands"; mkfifo "$work/commands"
    exec 4<>"$work/commands"
    [ "$path" = direct ] || extra=(TESSMARA_NO_DIRECT=1)
    game=$steps start_game_in_weston "$@" "${extra[@]}" <&4
}
# Nothing but weston's background and, at most, its cursor.
weston_shows_nothing() {
    local w h x y
    read -r w h x y < <(window_box 2>/dev/null)
    [ "${w:-99}" -le 32 ] && [ "${h:-99}" -le 32 ]
}
weston_shows_window() { local w h x y; read -r w h x y < <(window_box); [ "$w" -ge 400 ] && [ "$h" -ge 400 ]; }

# The box around what is not weston's background: "width height x y".
window_box() {
    xwd -silent -id "$output" | convert xwd:- "$work/box.png"
    # An empty output (the cursor is blank) is a box of nothing, with no warning.
    convert -quiet "$work/box.png" -bordercolor "$weston_background" -border 1 -format '%@' info: | tr 'x+' '  ' |
        awk '{print $1, $2, $3 - 1, $4 - 1}'
}

# The client area's corner in weston's output, past the decoration (equal
# at the sides and the bottom), at the scale given (1); sets client_left and
# client_top.
client_corner() {
    local w h x y
    read -r w h x y < <(window_box)
    local side=$(( (w - 434 * ${1:-1}) / 2 ))
    client_left=$((x + side))
    client_top=$((y + h - 492 * ${1:-1} - side))
}

# A press at a point of the client area; a click on a control; a press on
# the board at its own pixels.
press_in() {
    xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1
    if [ -n "${pointer_rest:-}" ]; then xdotool sleep 0.2 mousemove $pointer_rest; fi
}
press() { press_in "$wid" $((client_left + $1)) $((client_top + $2)); }
click() { press $(control "$1"); }
press_board() { press $((board_left + $1)) $((board_top + $2)); }

# Sends the window driven step by step (board_steps, reading commands on
# the descriptor 4) a command and waits until it is done.
step() {
    echo "$1" >&4
    wait_for 20 grep -q "^done $1\$" "$work/game.log" || { cat "$work/game.log"; fail "no answer to $1"; }
    sleep 0.5
}

# A part of the window (weston's output under weston) at the client area's
# pixels, as PNG: name, width, height, x, y; and whether two such parts are
# the same.
crop() {
    xwd -silent -id "$wid" | convert xwd:- -crop "$2x$3+$((client_left + $4))+$((client_top + $5))" +repage "$work/$1.png"
}
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }
# paths_agree WHERE FIRST SECOND: the direct path's pictures of two moments,
# $work/direct-FIRST.png and direct-SECOND.png, are the widget path's
# (widget-FIRST.png, widget-SECOND.png) pixel for pixel, and the board moved
# between them.
paths_agree() {
    local shot differ
    for shot in "$2" "$3"; do
        differ=$(compare -metric AE "$work/direct-$shot.png" "$work/widget-$shot.png" null: 2>&1)
        [ "$differ" = 0 ] || fail "$1 ($shot) the direct path's window differs from the widget path's in $differ pixels"
    done
    same "direct-$2" "direct-$3" && fail "$1 the board did not change with the ticks"
    return 0
}

# The window's picture (weston's whole output under weston).
screenshot() { xwd -silent -id "$wid" >"$work/$1.xwd"; }
differs() { ! cmp -s "$work/$1.xwd" "$work/$2.xwd"; }
# Whether the window's picture changes within half a second.
moves() { screenshot before; sleep 0.5; screenshot after; differs before after; }

# --- reading the window back

# capture NAME ID: the picture of a window once it is drawn: two captures
# 0.1 s apart alike, and of more than one colour, as a window mapped but not
# yet painted is not. Fails when it does not settle within 10 s.
capture() {
    local start
    start=$(now_ms)
    xwd -silent -id "$2" >"$work/$1.xwd"
    until sleep 0.1; xwd -silent -id "$2" >"$work/$1.next.xwd"; cmp -s "$work/$1.xwd" "$work/$1.next.xwd" && painted "$1"; do
        mv "$work/$1.next.xwd" "$work/$1.xwd"
        [ $(( $(now_ms) - start )) -lt 10000 ] || fail "the picture of the $1 did not settle within 10 s"
    done
    rm -f "$work/$1.next.xwd"
}
painted() { [ "$(convert "xwd:$work/$1.xwd" -format %k info:)" -gt 1 ]; }
# Hands the keys and the pointer to a small window of the test's own in the
# screen's far corner, so that the game draws neither a focus frame nor a
# hovered control, nor a tooltip, over what is read. Needs the window manager.
look_away() {
    if [ -z "${away:-}" ]; then
        need xlogo
        xlogo -geometry 40x40-0-0 >/dev/null 2>&1 &
        pids+=($!)
        # xlogo names no process on its window.
        away=$(any_process=yes window_of $! xlogo 5000) || exit 1
    fi
    xdotool windowactivate --sync "$away" mousemove --window "$away" 20 20
}
# read_picture NAME LANGUAGE SCALE [PSM]: the text OCR finds in a picture,
# or in the part of it parts[NAME] gives ("X Y WIDTH HEIGHT"), enlarged first
# since the captions are small; by default as scattered words (PSM 11). The
# board holds no caption: blanked, it is read faster.
declare -A parts=()
read_picture() {
    local blank=() part=() x y w h
    [ "$1" = window ] && blank=(-fill white -draw "rectangle $board_left,$board_top $((board_left + board_width - 1)),$((board_top + board_height - 1))")
    if [ -n "${parts[$1]:-}" ]; then
        read -r x y w h <<<"${parts[$1]}"
        part=(-crop "${w}x$h+$x+$y" +repage)
    fi
    convert "xwd:$work/$1.xwd" "${blank[@]}" "${part[@]}" -colorspace Gray -scale "$3%" "$work/$1.png"
    OMP_THREAD_LIMIT=1 tesseract "$work/$1.png" - -l "$2" --psm "${4:-11}" 2>/dev/null | tr -s ' \n' ' '
}
# expect NAME ID LANGUAGE TEXT...: every text is in the reading of NAME: the
# one the caller made into $work/NAME.txt, used once, or else one made now.
# OCR misreads a small text now and then: a miss gets a second reading, of a
# new picture at another scale, taken reread_after seconds later.
expect() {
    local name=$1 id=$2 language=$3 seen text
    shift 3
    if [ -f "$work/$name.txt" ]; then
        seen=$(cat "$work/$name.txt")
        rm "$work/$name.txt"
    else
        capture "$name" "$id"
        seen=$(read_picture "$name" "$language" 200)
    fi
    for text in "$@"; do
        grep -qF -- "$text" <<<"$seen" && continue
        sleep "$reread_after"
        capture "$name" "$id"
        seen+=" $(read_picture "$name" "$language" 300)"
        break
    done
    for text in "$@"; do
        grep -qF -- "$text" <<<"$seen" || fail "the $name: \"$text\" not seen in: $seen"
    done
}

# Waits until the game has ended, at most exit_limit seconds, and checks
# that it ended with 0. A sanitized build checks for leaks on its way out:
# held to two cores with two busy loops on them, it ended 0.34 s after
# Alt+F4 (median of 7, 0.34 to 0.36 s) and 0.54 s after weston's close
# button (median of 5, 0.53 to 0.62 s), the plain build in 0.04 s and 0.12 s,
# and the Windows build's Wine in 0.07 s (6 runs, 0.07 to 0.07 s). The limit
# is eight times the slowest.
exit_limit=${exit_limit:-5}
game_ends() {
    local closed
    closed=$(now_ms)
    ended() { ! kill -0 "$pid" 2>/dev/null; }
    wait_for "$exit_limit" ended || fail "the game did not end within $exit_limit s of its window's closing"
    echo "the game ended $(( $(now_ms) - closed )) ms after its window was closed"
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the game ended with status $status"; }
}

# Gives a window the keys.
focus() { xdotool "$focus_with" --sync "$1" 2>/dev/null; }

# Closes the window as a player does: Alt+F4 to the window manager.
close_game() {
    focus "$wid"
    xdotool key --clearmodifiers alt+F4
    game_ends
}

# Closes the window by its decoration's close button (drawn at the screen's
# scale, whatever the toolkit's).
close_game_in_weston() {
    local w h x y
    read -r w h x y < <(window_box)
    xdotool mousemove --window "$output" $((x + w - 18)) $((y + 15)) sleep 0.1 click 1
    game_ends
}
stop_game() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; }

# The game's boxes: any of its windows but the main one.
the_box() { windows | grep -v "^$wid\$" | head -1; }
close_box_with_return() {
    local box
    box=$(the_box)
    focus "$box"
    xdotool key --clearmodifiers Return
    wait_for 10 window_count_is 1 || fail "a box did not close on Return"
}
# Selects a choice box's text and types over it. The keys go to the focused
# window: the game's, or weston's where it has no window manager.
type_into() {
    click "$1"
    focus "$wid"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 "$2"
}
