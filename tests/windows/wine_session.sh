#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the Windows tests share: the real-window harness (tests/e2e/harness.sh)
# with its folder, its X server and window manager (without one, keys do not
# reach Wine's windows) and its controls by name; and of their own a Wine
# prefix made for the run, and the game started and closed under Wine.
# Sourced by the tests; skips (exit 77) only where Wine cannot run at all.
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh"
wine_finish() {
    [ -d "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
    harness_finish
}
trap wine_finish EXIT

# Every tool is installed here (run.sh installs them), so what the harness
# skips on, a missing tool or a server that does not start, fails.
no_wine() { echo "SKIP: $*"; exit 77; }
skip() { fail "$*"; }

# Debian's wine64 lives outside PATH; the wine command picks it.
wine=
for candidate in wine64 /usr/lib/wine/wine64 wine; do
    command -v "$candidate" >/dev/null && { wine=$(command -v "$candidate"); break; }
done
[ -n "$wine" ] || no_wine "Wine is not installed"
need convert wineserver

# Everything Wine writes stays in the folder: the prefix, and no menu
# entries or file types handed to this desktop.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

start_x11 openbox

# A new prefix, made once for the test.
prefix_start=$(now_ms)
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 && wineserver -w \
    || { cat "$work/wineboot.log"; no_wine "Wine cannot make a prefix on this machine"; }
[ -d "$WINEPREFIX/drive_c/windows" ] || no_wine "Wine made no prefix: $(tail -3 "$work/wineboot.log")"
echo "a new Wine prefix in $(( ($(now_ms) - prefix_start) / 1000 )) s"

# use_locale NAME: the system's locale for the programs started from here
# on, made in the folder (Wine takes its Windows locale from it, and Debian
# has only C.UTF-8 until a locale is generated).
use_locale() {
    local name=$1
    need localedef
    mkdir -p "$work/locales"
    localedef -i "${name%%.*}" -f UTF-8 "$work/locales/$name" >"$work/localedef.log" 2>&1 \
        || { cat "$work/localedef.log"; fail "cannot make the locale $name (Debian: locales)"; }
    { export LOCPATH=$work/locales LANG=$name; unset LANGUAGE LC_ALL LC_MESSAGES; } 2>/dev/null
}

# Wine's windows, whichever process opened them (the installer's shortcut
# starts the game from another).
windows() { xdotool search --all --onlyvisible --name '^Tessmara$' 2>/dev/null; }
managed() { xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
# Wine's window is the client area itself.
client_left=0 client_top=0
capture() { xwd -silent -id "$2" >"$work/$1.xwd"; }
# crop NAME W H X Y: part of the window's picture, as PNG.
crop() { xwd -silent -id "$wid" | convert xwd:- -crop "$2x$3+$4+$5" +repage "$work/$1.png"; }
close_box_with_return() {
    local box
    box=$(the_box)
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key --clearmodifiers Return
    wait_for 10 window_count_is 1 || fail "a box did not close on Return"
}
# Selects a choice box's text and types over it: type_into NAME TEXT.
type_into() {
    click "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 "$2"
}

# read_picture NAME LANGUAGE SCALE [PSM]: the text OCR finds in a captured
# window (by default as scattered words, PSM 11),
# enlarged first since the captions are small; the board, which holds no
# caption, blanked.
read_picture() {
    local blank=()
    [ "$1" = window ] && blank=(-fill white -draw "rectangle $board_left,$board_top $((board_left + 299)),$((board_top + 399))")
    convert "xwd:$work/$1.xwd" "${blank[@]}" -colorspace Gray -scale "$3%" "$work/$1.png"
    OMP_THREAD_LIMIT=1 tesseract "$work/$1.png" - -l "$2" --psm "${4:-11}" 2>/dev/null | tr -s ' \n' ' '
}
# expect NAME ID LANGUAGE TEXT...: every text is in OCR's reading of the
# window, taken again a moment later and read at another scale when the
# first reading misses one.
expect() {
    local name=$1 id=$2 language=$3 seen text
    shift 3
    capture "$name" "$id"
    seen=$(read_picture "$name" "$language" 200)
    for text in "$@"; do
        grep -qF -- "$text" <<<"$seen" && continue
        sleep 1
        capture "$name" "$id"
        seen+=" $(read_picture "$name" "$language" 300)"
        break
    done
    for text in "$@"; do
        grep -qF -- "$text" <<<"$seen" || fail "the $name: \"$text\" not seen in: $seen"
    done
}

# start_game EXE [ARGUMENTS...]: starts the program under Wine and waits
# until its window is framed; sets pid and wid.
start_game() {
    local started
    started=$(now_ms)
    "$wine" "$@" >"$work/game.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    wait_for 60 window_count_is 1 || { cat "$work/game.log"; fail "the window did not open"; }
    wid=$(windows)
    wait_for 10 managed || fail "the window manager did not frame the window"
    echo "the window came up $(( ($(now_ms) - started) )) ms after the start"
}

# Closes the window as a player does and checks that the game ends with 0.
close_game() {
    xdotool windowactivate --sync "$wid" 2>/dev/null
    xdotool key --clearmodifiers alt+F4
    wait_for 30 eval '! kill -0 "$pid" 2>/dev/null' || fail "the game did not end when its window closed"
    wait "$pid"
    local status=$?
    [ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the game ended with status $status"; }
}
