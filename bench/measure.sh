#!/usr/bin/env bash
# Measures the built game as a player runs it, in a real window under Xvfb:
# CPU while waiting and while playing, resident memory, time to the window
# being mapped, and animation ticks in 10 s. Prints medians of a few runs.
#   bench/measure.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
game="$build/ui/tessmara"
ticker="$build/bench/tick_count"
hz=$(getconf CLK_TCK)

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# Xvfb picks a free display and tells which on the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$XDG_RUNTIME_DIR/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do [ -s "$XDG_RUNTIME_DIR/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$XDG_RUNTIME_DIR/display")
xdpyinfo >/dev/null || { echo "measure: Xvfb did not start" >&2; exit 1; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# CPU share of one core over the given seconds.
cpu_share() {
    local pid=$1 seconds=$2 before after
    before=$(cpu_ticks "$pid"); sleep "$seconds"; after=$(cpu_ticks "$pid")
    awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / hz / s}'
}
now_ms() { date +%s%3N; }
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

declare -a map_ms wait_cpu play_cpu rss_start rss_play ticks
for run in $(seq "$runs"); do
    start=$(now_ms)
    "$game" >"$XDG_RUNTIME_DIR/game.log" 2>&1 &
    pid=$!
    wid=
    until [ -n "$wid" ]; do
        if ! kill -0 "$pid" 2>/dev/null || [ $(( $(now_ms) - start )) -gt 10000 ]; then
            echo "measure: the game did not open its window:" >&2
            cat "$XDG_RUNTIME_DIR/game.log" >&2
            exit 1
        fi
        wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Tessmara$' 2>/dev/null | head -1) || true
        [ -n "$wid" ] || sleep 0.005
    done
    map_ms+=($(( $(now_ms) - start )))
    sleep 1
    rss_start+=("$(rss_mb "$pid")")
    wait_cpu+=("$(cpu_share "$pid" 10)")
    # "Clear" first: from the first reset on the board ticks every 20 ms.
    xdotool mousemove --window "$wid" 375 388 click 1
    xdotool mousemove --window "$wid" 98 459 click 1
    xdotool mousemove --window "$wid" 420 20
    sleep 1
    play_cpu+=("$(cpu_share "$pid" 30)")
    rss_play+=("$(rss_mb "$pid")")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    ticks+=("$("$ticker" 10)")
    echo "run $run: mapped ${map_ms[-1]} ms, waiting ${wait_cpu[-1]} %, playing ${play_cpu[-1]} %," \
         "RSS ${rss_start[-1]} / ${rss_play[-1]} MB, ${ticks[-1]} ticks" >&2
done

med() { printf '%s\n' "$@" | median; }
printf '\n%-44s %10s %10s\n' "measure (median of $runs runs)" "measured" "target"
printf '%-44s %10s %10s\n' "window mapped after launch (ms)" "$(med "${map_ms[@]}")" "<= 100"
printf '%-44s %10s %10s\n' "CPU while waiting, 10 s (% of a core)" "$(med "${wait_cpu[@]}")" "~ 0"
printf '%-44s %10s %10s\n' "CPU while playing, 30 s (% of a core)" "$(med "${play_cpu[@]}")" "<= 1.5"
printf '%-44s %10s %10s\n' "resident memory after start (MB)" "$(med "${rss_start[@]}")" "<= 32"
printf '%-44s %10s %10s\n' "resident memory after play (MB)" "$(med "${rss_play[@]}")" "<= 32"
printf '%-44s %10s %10s\n' "animation ticks in 10 s of play (of 500)" "$(med "${ticks[@]}")" ">= 495"
