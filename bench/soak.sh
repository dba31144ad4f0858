#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays the built game through its real window for a while, as a restless
# player would: presses all over the board, "Go!" now and then. Prints the
# resident memory at the start and the end, and fails if the game died.
#   bench/soak.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=${1:-build}
seconds=${2:-900}
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" ${pid:-} 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")

rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
"$build/ui/tessmara" >"$work/game.log" 2>&1 &
pid=$!
wid=
for _ in $(seq 200); do
    wid=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tessmara$' 2>/dev/null | head -1) || true
    [ -n "$wid" ] && break
    sleep 0.05
done
[ -n "$wid" ] || { echo "soak: the game did not open its window" >&2; exit 1; }
xdotool mousemove --window "$wid" 375 388 click 1 sleep 0.2 mousemove --window "$wid" 98 459 click 1
sleep 2
start=$(rss_mb "$pid")
presses=0
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
    kill -0 "$pid" 2>/dev/null || { echo "soak: the game died after $presses presses" >&2; cat "$work/game.log" >&2; exit 1; }
    # The board lies at 27, 32 in the window, 300 x 400.
    xdotool mousemove --window "$wid" $((27 + RANDOM % 300)) $((32 + RANDOM % 400)) click 1
    presses=$((presses + 1))
    [ $((presses % 300)) -eq 0 ] && xdotool mousemove --window "$wid" 98 459 click 1
    sleep 0.1
done
echo "soak: $seconds s, $presses presses, resident memory $start MB at the start, $(rss_mb "$pid") MB at the end"
