#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# --help and --version answer on a terminal with no display at all; Qt's own
# options still reach the window system.
#   command_line_test.sh TESSMARA
set -uo pipefail
game=$1
failed=0
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_SOCKET "$game" "$@" 2>&1; }
expect() {  # NAME OUTPUT STATUS PATTERN
    if [ "$3" -ne 0 ] || ! grep -q -- "$4" <<<"$2"; then
        echo "FAIL: $1 (exit $3): $2"
        failed=1
    fi
}
out=$(run --version); expect "--version" "$out" $? '^Tessmara [0-9]'
out=$(run -v); expect "-v" "$out" $? '^Tessmara [0-9]'
out=$(run --help); expect "--help" "$out" $? 'Click the multiples of a factor'
out=$(run -h); expect "-h" "$out" $? '^Usage: .*tessmara'
out=$(run --help); expect "--help names --version" "$out" $? '--version'
# The options that set the game up, each with its value where it takes one.
for option in '--factor <N>' '--up-to <N>' '--show-mins' '--lang <CODE>'; do
    out=$(run --help); expect "--help names $option" "$out" $? "^ *$option "
done
# --lang comes before the system's languages, for the help text too.
out=$(LANGUAGE=fr run --lang de --help); expect "--lang de --help" "$out" $? 'Klicke die Vielfachen'
out=$(LANGUAGE=fr run --help --lang=de); expect "--help --lang=de" "$out" $? 'Klicke die Vielfachen'
# Anything else is passed over, the start options' values included.
out=$(run --frobnicate --factor 7 -z --version); expect "unknown options with --version" "$out" $? '^Tessmara [0-9]'
# Qt's options need the window system: the platform is named on the command line.
out=$(run -platform offscreen --help-all); expect "--help-all" "$out" $? '-platform'
out=$(run -platform offscreen --version); expect "-platform with --version" "$out" $? '^Tessmara [0-9]'
[ $failed -eq 0 ] && echo "PASS: help and version without a display"
exit $failed
