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
need tesseract

# answer OPTION TEXT...: the box OPTION brings up reads every TEXT.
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
    expect box "$wid" eng "$@"
    xdotool windowactivate --sync "$wid" 2>/dev/null
    xdotool key --clearmodifiers Return
    wait_for 30 eval '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end when the $option box closed"
    wait "$pid" || fail "the program ended with status $? after $option"
}
answer --version "Tessmara 1.0"
answer --help "Click the multiples of a factor" "--version"
echo "PASS: --version and --help answer in a box, and the program ends with 0"
