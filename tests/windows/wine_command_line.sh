#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program's --version and --help under Wine. Wine gives a window
# program neither standard output nor its starting console, so the program
# answers as it does when started from the desktop: in a message box, which
# ends the program with exit code 0 when closed. The game's window does not
# come up.
#   wine_command_line.sh TESSMARA_EXE
set -uo pipefail
exe=$1
. "$(dirname "$0")/wine_session.sh"
need tesseract xclip

# answer OPTION TEXT...: the box OPTION brings up holds every TEXT, read
# from the clipboard (a message box copies its text on Ctrl+C), or failing
# that by OCR.
answer() {
    local option=$1
    shift
    "$wine" "$exe" "$option" >"$work/answer.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    wait_for 60 window_count_is 1 || fail "no box for $option"
    wid=$(windows)
    local width
    width=$(xwininfo -id "$wid" | awk '/Width:/ {print $2}')
    [ "$width" -lt 434 ] || fail "$option brought up a window $width pixels wide, not a box"
    sleep 0.5
    xdotool windowactivate --sync "$wid" 2>/dev/null
    xdotool key --clearmodifiers ctrl+c
    sleep 0.5
    local copied text
    copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
    if [ -n "$copied" ]; then
        for text in "$@"; do
            grep -qF -- "$text" <<<"$copied" || fail "the $option box: \"$text\" not in: $copied"
        done
    else
        expect box "$wid" eng "$@"
    fi
    xdotool windowactivate --sync "$wid" 2>/dev/null
    xdotool key --clearmodifiers Return
    wait_for 30 eval '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end when the $option box closed"
    wait "$pid" || fail "the program ended with status $? after $option"
}
# (OCR reads the box's small 0 now and then as a 5.)
answer --version "Tessmara 1"
answer --help "Click the multiples of a factor" "version information"
echo "PASS: --version and --help answer in a box, and the program ends with 0"
