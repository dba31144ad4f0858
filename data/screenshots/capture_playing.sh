#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the software centres' screenshot, playing.png beside this script:
# the built game's window on an X server of its own, a few seconds into play;
# or, under another language, the one NAME.png the README shows.
#   [LANGUAGE=fa LANG=fa_IR.UTF-8] capture_playing.sh GAME [NAME]
set -uo pipefail
game=$(realpath "$1")
name=${2:-playing}.png
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/e2e/harness.sh"
need convert identify
# A language written right to left mirrors the window, and where to press.
case ${LANGUAGE:-} in ar* | fa* | he* | ur*) mirrored_window ;; esac
start_x11 openbox

start_game
click go
sleep 2.5
# Presses on three numbers, so the score has moved; each press judges the
# number in its column at that height, whatever it is.
for spot in "10 168" "85 168" "160 168"; do press_board $spot; sleep 0.4; done
sleep 1
xwd -silent -id "$wid" | convert xwd:- -strip "$here/$name"
close_game
identify -format "$name: %w x %h\n" "$here/$name"
