#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays the built game through its real window for a while, as a restless
# player would: presses all over the board, "Go!" now and then. Prints the
# resident memory at the start and the end, and fails if the game died.
#   bench/soak.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=${1:-build}
seconds=${2:-900}
game=$build/ui/tessmara
. "$(dirname "$0")/../tests/e2e/harness.sh"
start_x11

rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
start_game
click clear
click go
sleep 2
start=$(rss_mb "$pid")
presses=0
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
    kill -0 "$pid" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game died after $presses presses"; }
    press_board $((RANDOM % 300)) $((RANDOM % 400))
    presses=$((presses + 1))
    if [ $((presses % 300)) -eq 0 ]; then click go; fi
done
echo "soak: $seconds s, $presses presses, resident memory $start MB at the start, $(rss_mb "$pid") MB at the end"
