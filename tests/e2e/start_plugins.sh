#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's start in a real window loads no image-format plugin: its icon is a PNG, which Qt reads itself.
set -uo pipefail
game=$1
. "$(dirname "$0")/harness.sh"
start_x11 openbox

export QT_DEBUG_PLUGINS=1
start_game
click go
sleep 0.5
alive
grep -q 'platforms/libqxcb.so" loaded library' "$work/game.log" || fail "the plugin log shows no platform plugin loaded"
if grep 'imageformats/.*loaded library' "$work/game.log"; then fail "image-format plugins loaded at start"; fi
close_game
echo "PASS: no image-format plugin loaded at start"
