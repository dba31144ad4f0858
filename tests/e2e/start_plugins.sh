#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's start in a real window loads no image-format plugin: its icon is a PNG, which Qt reads itself.
set -uo pipefail
game=$1
. "$(dirname "$0")/x11_session.sh"

export QT_DEBUG_PLUGINS=1
start_game
press 98 459                      # Go!
sleep 0.5
alive
grep -q 'platforms/libqxcb.so" loaded library' "$work/game.log" || fail "the plugin log shows no platform plugin loaded"
if grep 'imageformats/.*loaded library' "$work/game.log"; then fail "image-format plugins loaded at start"; fi
close_game
echo "PASS: no image-format plugin loaded at start"
