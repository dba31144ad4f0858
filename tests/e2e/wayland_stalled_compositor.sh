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

# A press on a control, the pointer brought there first: press_at NAME
# [WHEN], WHEN a moment of now_ms to press at (at once). Prints the moment
# the press was made: half-way through the click, which xdotool takes a
# while to start on a busy machine.
press_at() {
    local x y before after
    read -r x y < <(control "$1")
    xdotool mousemove --window "$wid" $((client_left + x)) $((client_top + y)) sleep 0.1
    [ -z "${2:-}" ] || sleep_until "$2"
    before=$(now_ms)
    xdotool click 1
    after=$(now_ms)
    xdotool sleep 0.2 mousemove $pointer_rest
    echo $(( (before + after) / 2 ))
}
sleep_until() {
    local left=$(( $1 - $(now_ms) ))
    [ "$left" -le 0 ] || sleep "$((left / 1000)).$(printf %03d $((left % 1000)))"
}

# Go! at launch keeps the 50 ms tick. The clock ticks each second from Go!:
# Pause is pressed half-way between two ticks, so that the whole seconds
# the clock counts are the wall's, whatever the press's delay up to half a
# second either way. The ticks each path's clock lost from Go! to Pause are
# the path's.
declare -A lost warnings
for path in direct widget; do
    start_weston
    extra=()
    [ "$path" = widget ] && extra=(TESSMARA_NO_DIRECT=1)
    start_game_in_weston "${extra[@]}"
    started=$(press_at go)
    sleep 2
    kill -STOP "$weston"
    sleep 4
    early=$(grep -c 'painted as a widget from now on' "$work/game.log")
    kill -CONT "$weston"
    [ "$early" -eq 0 ] || fail "on the $path path the board stepped aside while the compositor was stopped"
    sleep 1
    moves || fail "on the $path path the board does not move once the compositor runs again"
    # The next half-second that leaves the pointer time to get there.
    at=$(( $(now_ms) - started + 900 ))
    paused=$(press_at pause $(( started + at / 1000 * 1000 + 500 )))
    wall=$(( paused - started ))
    sleep 1
    clock=$(report_seconds) || exit 1
    lost[$path]=$(( wall / 1000 - clock ))
    warned=$(grep -c 'painted as a widget from now on: the compositor has not released' "$work/game.log")
    alive
    stop_game
    stop_weston
    echo "$path path: the clock says $clock s after $wall ms, ${lost[$path]} ticks lost; $warned warnings of held buffers"
    warnings[$path]=$warned
done
# The direct path loses no tick the widget path keeps. The widget path may
# lose more: on a busy machine the toolkit's backing store now and then runs
# out of buffers before it stops painting into the stopped compositor, and
# waits.
[ "${lost[direct]}" -le "${lost[widget]}" ] ||
    fail "the direct path's clock lost ${lost[direct]} ticks to the stalled compositor, the widget path's ${lost[widget]}"
[ "${warnings[direct]}" -eq 1 ] && [ "${warnings[widget]}" -eq 0 ] ||
    fail "${warnings[direct]} warnings of held buffers on the direct path and ${warnings[widget]} on the widget path, not 1 and 0"
echo "PASS: the clock keeps time on the direct path as on the widget path while the compositor stops"
