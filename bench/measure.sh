#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the built game as a player runs it, in a real window under Xvfb,
# beside a bare Qt window (the floor) running at the same time on a server of
# its own: CPU of both programs and of both servers over the same seconds,
# CPU while waiting, resident memory, time to the window being mapped, and
# the animation ticks. Prints medians with min-max of a few runs.
#   bench/measure.sh BUILD_DIR [RUNS] [SOAK_SECONDS]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
soak=${3:-300}
game="$build/ui/tessmara"
floor="$build/bench/floor_window"
ticker="$build/bench/tick_count"
hz=$(getconf CLK_TCK)

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
servers=()
trap 'kill "${servers[@]}" 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# Starts an Xvfb on a display it picks itself; sets display and server.
start_server() {
    local file="$XDG_RUNTIME_DIR/display.$1"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
    server=$!
    servers+=("$server")
    for _ in $(seq 100); do [ -s "$file" ] && break; sleep 0.05; done
    display=:$(cat "$file")
    DISPLAY=$display xdpyinfo >/dev/null || { echo "measure: Xvfb did not start" >&2; exit 1; }
}
start_server game; game_display=$display; game_server=$server
start_server floor; floor_display=$display; floor_server=$server

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
share() { awk -v d="$1" -v hz="$hz" -v s="$2" 'BEGIN {printf "%.2f", 100 * d / hz / s}'; }
now_ms() { date +%s%3N; }

# Waits for the program's window by its title; prints its id.
window_of() {
    local pid=$1 title=$2 start wid=
    start=$(now_ms)
    until [ -n "$wid" ]; do
        if ! kill -0 "$pid" 2>/dev/null || [ $(( $(now_ms) - start )) -gt 10000 ]; then
            echo "measure: $title did not open its window:" >&2
            cat "$XDG_RUNTIME_DIR/$title.log" >&2
            exit 1
        fi
        wid=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -1) || true
        [ -n "$wid" ] || sleep 0.005
    done
    echo "$wid"
}

# Presses "Clear" (from the first reset on the board ticks every 20 ms), then
# "Go!", and waits until the board moves; presses again if it does not.
start_play() {
    local wid=$1 try
    for try in 1 2 3; do
        xdotool mousemove --window "$wid" 375 388 sleep 0.1 click 1 sleep 0.3
        xdotool mousemove --window "$wid" 98 459 sleep 0.1 click 1 sleep 0.3
        xdotool mousemove --window "$wid" 420 20
        xwd -silent -id "$wid" >"$XDG_RUNTIME_DIR/before.xwd"
        sleep 0.2
        xwd -silent -id "$wid" >"$XDG_RUNTIME_DIR/after.xwd"
        cmp -s "$XDG_RUNTIME_DIR/before.xwd" "$XDG_RUNTIME_DIR/after.xwd" || { sleep 0.5; return 0; }
    done
    echo "measure: the game does not start playing" >&2
    exit 1
}

declare -a map_ms floor_map_ms wait_cpu game_cpu floor_cpu ratio game_x floor_x rss_start rss_play rss_floor ticks p95
for run in $(seq "$runs"); do
    export DISPLAY=$game_display
    start=$(now_ms)
    "$game" >"$XDG_RUNTIME_DIR/Tessmara.log" 2>&1 &
    pid=$!
    wid=$(window_of "$pid" Tessmara)
    map_ms+=($(( $(now_ms) - start )))
    sleep 1
    rss_start+=("$(rss_mb "$pid")")
    before=$(cpu_ticks "$pid"); sleep 10; after=$(cpu_ticks "$pid")
    wait_cpu+=("$(share $((after - before)) 10)")

    start=$(now_ms)
    DISPLAY=$floor_display "$floor" >"$XDG_RUNTIME_DIR/Floor.log" 2>&1 &
    floor_pid=$!
    DISPLAY=$floor_display window_of "$floor_pid" Floor >/dev/null
    floor_map_ms+=($(( $(now_ms) - start )))
    start_play "$wid"
    g0=$(cpu_ticks "$pid"); f0=$(cpu_ticks "$floor_pid"); gx0=$(cpu_ticks "$game_server"); fx0=$(cpu_ticks "$floor_server")
    sleep 30
    g1=$(cpu_ticks "$pid"); f1=$(cpu_ticks "$floor_pid"); gx1=$(cpu_ticks "$game_server"); fx1=$(cpu_ticks "$floor_server")
    game_cpu+=("$(share $((g1 - g0)) 30)"); floor_cpu+=("$(share $((f1 - f0)) 30)")
    game_x+=("$(share $((gx1 - gx0)) 30)"); floor_x+=("$(share $((fx1 - fx0)) 30)")
    ratio+=("$(awk -v g=$((g1 - g0)) -v f=$((f1 - f0)) 'BEGIN {printf "%.2f", f ? g / f : 0}')")
    rss_play+=("$(rss_mb "$pid")"); rss_floor+=("$(rss_mb "$floor_pid")")
    kill "$pid" "$floor_pid"; wait "$pid" "$floor_pid" 2>/dev/null || true
    read -r count gap < <("$ticker" 10)
    ticks+=("$count"); p95+=("$gap")
    echo "run $run: mapped ${map_ms[-1]} ms (floor ${floor_map_ms[-1]}), waiting ${wait_cpu[-1]} %, playing ${game_cpu[-1]} % (X ${game_x[-1]} %)" \
         "beside the floor's ${floor_cpu[-1]} % (X ${floor_x[-1]} %), ratio ${ratio[-1]}," \
         "RSS ${rss_start[-1]} / ${rss_play[-1]} MB (floor ${rss_floor[-1]}), ${ticks[-1]} ticks, p95 ${p95[-1]} ms" >&2
done

# The median, then the smallest and the largest: "m (lo-hi)".
spread() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR]}'; }

rss_soak=skipped
if [ "$soak" -gt 0 ]; then
    export DISPLAY=$game_display
    "$game" >"$XDG_RUNTIME_DIR/Tessmara.log" 2>&1 &
    pid=$!
    wid=$(window_of "$pid" Tessmara)
    start_play "$wid"
    sleep "$soak"
    rss_soak=$(rss_mb "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
fi

row() { printf '%-52s %-24s %s\n' "$@"; }
printf '\n'
row "measure (median, min-max, of $runs runs)" "measured" "target"
row "window mapped after launch (ms)" "$(spread "${map_ms[@]}")" "<= 100"
row "floor's window mapped after launch (ms)" "$(spread "${floor_map_ms[@]}")" ""
row "CPU while waiting, 10 s (% of a core)" "$(spread "${wait_cpu[@]}")" "0"
row "game's CPU while playing, 30 s (% of a core)" "$(spread "${game_cpu[@]}")" "<= 1.5 on a quiet machine"
row "floor's CPU, the same 30 s (% of a core)" "$(spread "${floor_cpu[@]}")" ""
row "ratio game / floor" "$(spread "${ratio[@]}")" "<= 1.0"
row "X server's CPU for the game (% of a core)" "$(spread "${game_x[@]}")" ""
row "X server's CPU for the floor (% of a core)" "$(spread "${floor_x[@]}")" ""
row "resident memory after start (MB)" "$(spread "${rss_start[@]}")" ""
row "resident memory after 30 s of play (MB)" "$(spread "${rss_play[@]}")" ""
row "floor's resident memory (MB)" "$(spread "${rss_floor[@]}")" ""
row "resident memory after ${soak} s of play (MB)" "$rss_soak" "<= 32"
row "animation ticks in 10 s of play (of 500)" "$(spread "${ticks[@]}")" "500"
row "95th percentile between ticks (ms)" "$(spread "${p95[@]}")" "18-22"
