#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the software centres' screenshot, playing.png beside this script:
# the built game's window on an X server of its own, a few seconds into play.
#   capture_playing.sh GAME
set -uo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
command -v convert >/dev/null || { echo "capture_playing.sh: needs ImageMagick's convert" >&2; exit 1; }
. "$here/../../tests/e2e/x11_session.sh"

start_game
press 98 459                      # Go!
sleep 2.5
# Presses on three numbers, so the score has moved; each press judges the
# number in its column at that height, whatever it is.
for spot in "37 200" "112 200" "187 200"; do press $spot; sleep 0.4; done
sleep 1
xwd -silent -id "$wid" | convert xwd:- -strip "$here/playing.png"
close_game
identify -format 'playing.png: %w x %h\n' "$here/playing.png"
