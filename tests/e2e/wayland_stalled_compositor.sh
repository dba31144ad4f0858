#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The board under weston when the compositor stops for a few seconds at the 50 ms tick: the game's clock keeps time
# as it does on the widget path, and the direct board steps aside once, with one warning, once the compositor runs
# again and not before. The clock is read from the Pause report by OCR.
#   wayland_stalled_compositor.sh GAME
game=$1
. "$(dirname "$0")/harness.sh"
need weston convert tesseract
tesseract --list-langs 2>/dev/null | grep -qx eng || skip "no tesseract data for eng"
start_x11 1200x1200x24

# The report's "Time: M min S s" as seconds, read from weston's output; a
# second reading at another scale when OCR misses it.
report_seconds() {
    local scale text
    for scale in 200 300; do
        xwd -silent -id "$output" | convert xwd:- -colorspace Gray -scale "$scale%" "$work/report.png"
        text=$(OMP_THREAD_LIMIT=1 tesseract "$work/report.png" - --psm 11 2>/dev/null | tr -s ' \n' ' ')
        if [[ $text =~ Time:\ ([0-9]+)\ min\ ([0-9]+)\ ?s ]]; then
            echo $((BASH_REMATCH[1] * 60 + BASH_REMATCH[2]))
            return
        fi
    done
    fail "no time read in the report: $text"
}

# Go! at launch keeps the 50 ms tick. The time the game's clock lost
# against the wall clock, from Go! to Pause, are the path's.
declare -A lost warnings
for path in direct widget; do
    start_weston
    extra=()
    [ "$path" = widget ] && extra=(TESSMARA_NO_DIRECT=1)
    start_game_in_weston "${extra[@]}"
    click go
    started=$(now_ms)
    sleep 2
    kill -STOP "$weston"
    sleep 4
    early=$(grep -c 'painted as a widget from now on' "$work/game.log")
    kill -CONT "$weston"
    [ "$early" -eq 0 ] || fail "on the $path path the board stepped aside while the compositor was stopped"
    sleep 1
    moves || fail "on the $path path the board does not move once the compositor runs again"
    click pause
    wall=$(( $(now_ms) - started ))
    sleep 1
    clock=$(report_seconds) || exit 1
    lost[$path]=$(( wall - clock * 1000 ))
    warned=$(grep -c 'painted as a widget from now on: the compositor has not released' "$work/game.log")
    alive
    stop_game
    stop_weston
    echo "$path path: the clock says $clock s after $wall ms; $warned warnings of held buffers"
    warnings[$path]=$warned
done
# Each clock counts whole seconds: within one of each other when both keep
# time. The widget path may lose more: on a busy machine the toolkit's
# backing store now and then runs out of buffers before it stops painting
# into the stopped compositor, and waits.
[ $(( ${lost[direct]} - ${lost[widget]} )) -le 1000 ] ||
    fail "the direct path's clock lost ${lost[direct]} ms to the stalled compositor, the widget path's ${lost[widget]} ms"
[ "${warnings[direct]}" -eq 1 ] && [ "${warnings[widget]}" -eq 0 ] ||
    fail "${warnings[direct]} warnings of held buffers on the direct path and ${warnings[widget]} on the widget path, not 1 and 0"
echo "PASS: the clock keeps time on the direct path as on the widget path while the compositor stops"
