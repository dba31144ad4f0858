#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the built game as a player runs it, beside its two references run at
# the same time, each on a server of its own: the floor (a bare Qt window) and
# the limit (plain xcb, no toolkit). Prints medians with min-max and ratios.
#   bench/measure.sh BUILD_DIR [play] [start] [wayland] [memory [SECONDS]]
# Without parts it measures play, start and wayland (about 5 minutes):
#   play     CPU of the programs and of their X servers and context switches
#            over the same 30 s, RUNS times (3), with the animation ticks
#   start    launch to the window mapped and to its first content, and the
#            CPU used by then, the game and the floor interleaved, LAUNCHES
#            times (10)
#   wayland  the game and the floor each in a weston of its own (its X11
#            backend on an Xvfb of its own, presses by xdotool), the same 30 s
#   memory   resident memory of the game and the floor after SECONDS of play (300)
#   instructions  user-space instructions per frame of each program, counted
#            by callgrind over 10 s of play (slow: about 2 minutes)
#   web      the web page (WEB_BUILD, build-web) beside a plain canvas page
#            drawing the same board (bench/canvas_limit.html), in headless
#            Chromium: the transfer, the first frame, the CPU of every Chromium
#            process over 20 s, RUNS times, interleaved, and the memory over
#            10 minutes of play
set -euo pipefail
build=${1:-build}
shift || true
[ $# -gt 0 ] || set -- play start wayland
runs=${RUNS:-3}
launches=${LAUNCHES:-10}
seconds=${SECONDS_PLAYED:-30}
game="$build/ui/tessmara"
floor="$build/bench/floor_window"
limit="$build/bench/limit_window"
ticker="$build/bench/tick_count"
launcher="$build/bench/launch_time"
ns=1000000000

. "$(dirname "$0")/../tests/e2e/harness.sh"

# Starts an Xvfb of its own; sets display and server.
start_server() {
    start_xvfb
    DISPLAY=$display xdpyinfo >/dev/null || fail "Xvfb did not start"
}

# The CPU time of every thread of the process, in nanoseconds: a process
# using 1 % of a CPU gets 3 of the kernel's 10 ms ticks a second, too coarse.
cpu_ns() { cat "/proc/$1"/task/*/schedstat | awk '{s += $1} END {printf "%.0f\n", s}'; }
# Context switches of every thread of the process, then of its main thread.
switches() { cat "/proc/$1"/task/*/status | awk '/ctxt_switches/ {s += $2} END {print s}'; }
main_switches() { awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$1/task/$1/status"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
share() { awk -v d="$1" -v ns="$ns" -v s="$2" 'BEGIN {printf "%.2f", 100 * d / ns / s}'; }
per_second() { awk -v d="$1" -v s="$2" 'BEGIN {printf "%.0f", d / s}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", b ? a / b : 0}'; }
# The median, then the smallest and the largest: "m (lo-hi)".
spread() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR]}'; }
row() { printf '%-56s %s\n' "$@"; }

# Whether what the window shows changes within a fifth of a second.
moves() {
    xwd -silent -id "$1" >"$work/before.xwd"
    sleep 0.2
    xwd -silent -id "$1" >"$work/after.xwd"
    ! cmp -s "$work/before.xwd" "$work/after.xwd"
}

# Presses "Clear" (from the first reset on the board ticks every 20 ms), then
# "Go!", and waits until the board moves; presses again if it does not.
start_play() {
    local wid=$1 try
    for try in 1 2 3; do
        press_in "$wid" $(control clear)
        sleep 0.3
        press_in "$wid" $(control go)
        sleep 0.3
        xdotool mousemove --window "$wid" 420 20
        if moves "$wid"; then sleep 0.5; return 0; fi
    done
    fail "the game does not start playing"
}

# Launches PROGRAM on its own display in the background; sets pid.
launch() {
    DISPLAY=$1 "$2" >"$work/$3.log" 2>&1 &
    pid=$!
}

measure_play() {
    [ -x "$limit" ] || fail "$limit is not built (it needs xcb-shm)"
    local gd gs fd fs ld lx run gp fp lp gw fw lw
    start_server; gd=$display; gs=$server
    start_server; fd=$display; fs=$server
    start_server; ld=$display; lx=$server
    local -a wait_cpu g_cpu f_cpu l_cpu g_x f_x l_x by_floor by_limit g_cs g_main f_cs l_cs ticks p95 rss
    for run in $(seq "$runs"); do
        launch "$gd" "$game" Tessmara; gp=$pid
        launch "$fd" "$floor" Floor; fp=$pid
        launch "$ld" "$limit" Limit; lp=$pid
        gw=$(DISPLAY=$gd window_of "$gp" Tessmara 10000 "$work/Tessmara.log")
        fw=$(DISPLAY=$fd window_of "$fp" Floor 10000 "$work/Floor.log")
        lw=$(DISPLAY=$ld window_of "$lp" Limit 10000 "$work/Limit.log")
        sleep 1
        local w0 w1
        w0=$(cpu_ns "$gp"); sleep 5; w1=$(cpu_ns "$gp")
        wait_cpu+=("$(share $((w1 - w0)) 5)")
        DISPLAY=$gd start_play "$gw"
        DISPLAY=$fd moves "$fw" || fail "the floor's picture does not move"
        DISPLAY=$ld moves "$lw" || fail "the limit's picture does not move"

        local -a a b
        a=("$(cpu_ns "$gp")" "$(cpu_ns "$fp")" "$(cpu_ns "$lp")" "$(cpu_ns "$gs")" "$(cpu_ns "$fs")"
           "$(cpu_ns "$lx")" "$(switches "$gp")" "$(main_switches "$gp")" "$(switches "$fp")" "$(switches "$lp")")
        sleep "$seconds"
        b=("$(cpu_ns "$gp")" "$(cpu_ns "$fp")" "$(cpu_ns "$lp")" "$(cpu_ns "$gs")" "$(cpu_ns "$fs")"
           "$(cpu_ns "$lx")" "$(switches "$gp")" "$(main_switches "$gp")" "$(switches "$fp")" "$(switches "$lp")")
        DISPLAY=$gd moves "$gw" || fail "the board stopped moving"
        local -a d
        for i in "${!a[@]}"; do d[i]=$(( b[i] - a[i] )); done
        g_cpu+=("$(share "${d[0]}" "$seconds")"); f_cpu+=("$(share "${d[1]}" "$seconds")"); l_cpu+=("$(share "${d[2]}" "$seconds")")
        g_x+=("$(share "${d[3]}" "$seconds")"); f_x+=("$(share "${d[4]}" "$seconds")"); l_x+=("$(share "${d[5]}" "$seconds")")
        by_floor+=("$(ratio "${d[0]}" "${d[1]}")"); by_limit+=("$(ratio "${d[0]}" "${d[2]}")")
        g_cs+=("$(per_second "${d[6]}" "$seconds")"); g_main+=("$(per_second "${d[7]}" "$seconds")")
        f_cs+=("$(per_second "${d[8]}" "$seconds")"); l_cs+=("$(per_second "${d[9]}" "$seconds")")
        rss+=("$(rss_mb "$gp")")
        kill "$gp" "$fp" "$lp"; wait "$gp" "$fp" "$lp" 2>/dev/null || true
        read -r count gap < <(DISPLAY=$gd "$ticker" 10)
        ticks+=("$count"); p95+=("$gap")
        echo "play run $run: CPU game ${g_cpu[-1]} %, floor ${f_cpu[-1]} %, limit ${l_cpu[-1]} %;" \
             "X ${g_x[-1]} / ${f_x[-1]} / ${l_x[-1]} %; switches/s ${g_cs[-1]} (main ${g_main[-1]}) / ${f_cs[-1]} / ${l_cs[-1]};" \
             "ticks $count, p95 $gap ms" >&2
    done
    echo
    row "play: $seconds s at 20 ms ticks, median (min-max) of $runs runs" "% of a core"
    row "CPU while waiting, 5 s before Go!" "$(spread "${wait_cpu[@]}")"
    row "game's CPU" "$(spread "${g_cpu[@]}")"
    row "floor's CPU (bare Qt window)" "$(spread "${f_cpu[@]}")"
    row "limit's CPU (xcb, MIT-SHM put every 20 ms)" "$(spread "${l_cpu[@]}")"
    row "ratio game / floor" "$(spread "${by_floor[@]}")"
    row "ratio game / limit" "$(spread "${by_limit[@]}")"
    row "X server's CPU for the game / floor / limit" \
        "$(spread "${g_x[@]}") / $(spread "${f_x[@]}") / $(spread "${l_x[@]}")"
    row "game's context switches per second, all threads" "$(spread "${g_cs[@]}")"
    row "  of them its main thread" "$(spread "${g_main[@]}")"
    row "floor's / limit's context switches per second" "$(spread "${f_cs[@]}") / $(spread "${l_cs[@]}")"
    row "game's resident memory after $seconds s of play (MB)" "$(spread "${rss[@]}")"
    row "animation ticks in 10 s of play (of 500)" "$(spread "${ticks[@]}")"
    row "95th percentile between ticks (ms)" "$(spread "${p95[@]}")"
}

measure_start() {
    [ -x "$launcher" ] || fail "$launcher is not built (it needs xcb-damage)"
    local gd fd run first
    start_server; gd=$display
    start_server; fd=$display
    local -a g_map g_content g_cpu f_map f_content f_cpu map_ratio content_ratio cpu_ratio
    for run in $(seq "$launches"); do
        local gm gc gu fm fc fu
        # The order alternates, so that neither always follows the other.
        for first in $((run % 2)) $(( (run + 1) % 2 )); do
            if [ "$first" -eq 1 ]; then
                read -r gm gc gu < <(DISPLAY=$gd "$launcher" "$game")
            else
                read -r fm fc fu < <(DISPLAY=$fd "$launcher" "$floor")
            fi
            sleep 0.3
        done
        g_map+=("$gm"); g_content+=("$gc"); g_cpu+=("$gu"); f_map+=("$fm"); f_content+=("$fc"); f_cpu+=("$fu")
        map_ratio+=("$(ratio "$gm" "$fm")"); content_ratio+=("$(ratio "$gc" "$fc")"); cpu_ratio+=("$(ratio "$gu" "$fu")")
        echo "launch $run: game mapped $gm ms, content $gc ms, CPU $gu ms; floor $fm / $fc / $fu ms" >&2
    done
    echo
    row "start: median (min-max) of $launches launches each, interleaved" "ms"
    row "game: launch to window mapped" "$(spread "${g_map[@]}")"
    row "floor: launch to window mapped" "$(spread "${f_map[@]}")"
    row "ratio game / floor, mapped" "$(spread "${map_ratio[@]}")"
    row "game: launch to first content" "$(spread "${g_content[@]}")"
    row "floor: launch to first content" "$(spread "${f_content[@]}")"
    row "ratio game / floor, first content" "$(spread "${content_ratio[@]}")"
    row "game: CPU used up to its first content" "$(spread "${g_cpu[@]}")"
    row "floor: CPU used up to its first content" "$(spread "${f_cpu[@]}")"
    row "ratio game / floor, CPU" "$(spread "${cpu_ratio[@]}")"
}

# Starts weston (the kiosk shell, its output the window's size) with its
# X11 backend on an Xvfb of its own; sets display, server, compositor,
# output (weston's X window) and socket.
start_weston_server() {
    start_server
    DISPLAY=$display start_weston 434x492 --shell=kiosk-shell.so
    compositor=$weston
    unset WAYLAND_DISPLAY  # each program is given its own
}

# Waits until the client's window shows in weston's output.
shown_in() {
    local start
    start=$(now_ms)
    xwd -silent -id "$1" >"$work/empty.xwd"
    while :; do
        xwd -silent -id "$1" >"$work/now.xwd"
        cmp -s "$work/empty.xwd" "$work/now.xwd" || { sleep 1; return 0; }
        [ $(( $(now_ms) - start )) -lt 10000 ] || fail "no window showed in weston"
        sleep 0.05
    done
}

measure_wayland() {
    command -v weston >/dev/null || fail "weston is not installed"
    local gd gs gc go gk fd fs fc fo fk run gp fp
    start_weston_server; gd=$display; gs=$server; gc=$compositor; go=$output; gk=$socket
    start_weston_server; fd=$display; fs=$server; fc=$compositor; fo=$output; fk=$socket
    local -a g_cpu f_cpu g_w f_w g_x f_x by_floor g_cs f_cs
    for run in $(seq "$runs"); do
        WAYLAND_DISPLAY=$gk QT_QPA_PLATFORM=wayland "$game" >"$work/wl-game.log" 2>&1 &
        gp=$!
        WAYLAND_DISPLAY=$fk QT_QPA_PLATFORM=wayland "$floor" >"$work/wl-floor.log" 2>&1 &
        fp=$!
        DISPLAY=$gd shown_in "$go"
        DISPLAY=$fd shown_in "$fo"
        DISPLAY=$gd start_play "$go"
        DISPLAY=$fd moves "$fo" || fail "the floor's picture does not move in weston"
        local -a a b d
        a=("$(cpu_ns "$gp")" "$(cpu_ns "$fp")" "$(cpu_ns "$gc")" "$(cpu_ns "$fc")" "$(cpu_ns "$gs")"
           "$(cpu_ns "$fs")" "$(switches "$gp")" "$(switches "$fp")")
        sleep "$seconds"
        b=("$(cpu_ns "$gp")" "$(cpu_ns "$fp")" "$(cpu_ns "$gc")" "$(cpu_ns "$fc")" "$(cpu_ns "$gs")"
           "$(cpu_ns "$fs")" "$(switches "$gp")" "$(switches "$fp")")
        DISPLAY=$gd moves "$go" || fail "the board stopped moving in weston"
        for i in "${!a[@]}"; do d[i]=$(( b[i] - a[i] )); done
        g_cpu+=("$(share "${d[0]}" "$seconds")"); f_cpu+=("$(share "${d[1]}" "$seconds")")
        g_w+=("$(share "${d[2]}" "$seconds")"); f_w+=("$(share "${d[3]}" "$seconds")")
        g_x+=("$(share "${d[4]}" "$seconds")"); f_x+=("$(share "${d[5]}" "$seconds")")
        by_floor+=("$(ratio "${d[0]}" "${d[1]}")")
        g_cs+=("$(per_second "${d[6]}" "$seconds")"); f_cs+=("$(per_second "${d[7]}" "$seconds")")
        kill "$gp" "$fp"; wait "$gp" "$fp" 2>/dev/null || true
        echo "wayland run $run: CPU game ${g_cpu[-1]} %, floor ${f_cpu[-1]} %; weston ${g_w[-1]} / ${f_w[-1]} %;" \
             "Xvfb ${g_x[-1]} / ${f_x[-1]} %; switches/s ${g_cs[-1]} / ${f_cs[-1]}" >&2
        sleep 0.5
    done
    echo
    row "wayland: $seconds s at 20 ms ticks in weston, median (min-max) of $runs runs" "% of a core"
    row "game's CPU" "$(spread "${g_cpu[@]}")"
    row "floor's CPU (bare Qt window)" "$(spread "${f_cpu[@]}")"
    row "ratio game / floor" "$(spread "${by_floor[@]}")"
    row "weston's CPU for the game / the floor" "$(spread "${g_w[@]}") / $(spread "${f_w[@]}")"
    row "weston's Xvfb for the game / the floor" "$(spread "${g_x[@]}") / $(spread "${f_x[@]}")"
    row "context switches per second, game / floor" "$(spread "${g_cs[@]}") / $(spread "${f_cs[@]}")"
}

measure_memory() {
    local soak=$1 gd fd gp fp gw
    start_server; gd=$display
    start_server; fd=$display
    launch "$gd" "$game" Tessmara; gp=$pid
    launch "$fd" "$floor" Floor; fp=$pid
    gw=$(DISPLAY=$gd window_of "$gp" Tessmara 10000 "$work/Tessmara.log")
    DISPLAY=$fd window_of "$fp" Floor 10000 "$work/Floor.log" >/dev/null
    DISPLAY=$gd start_play "$gw"
    local start_game start_floor
    start_game=$(rss_mb "$gp"); start_floor=$(rss_mb "$fp")
    sleep "$soak"
    DISPLAY=$gd moves "$gw" || fail "the board stopped moving"
    local end_game end_floor
    end_game=$(rss_mb "$gp"); end_floor=$(rss_mb "$fp")
    echo
    row "memory: resident, after Go! / after $soak s of play" "MB"
    row "game" "$start_game / $end_game"
    row "floor (bare Qt window)" "$start_floor / $end_floor"
    row "game minus floor after $soak s" "$(awk -v g="$end_game" -v f="$end_floor" 'BEGIN {printf "%.1f", g - f}')"
    awk '/^(Rss|Pss_Anon|Pss_File|Pss_Shmem)/ {printf "  game %-10s %6.1f MB\n", $1, $2 / 1024}' "/proc/$gp/smaps_rollup"
    kill "$gp" "$fp"; wait "$gp" "$fp" 2>/dev/null || true
}

# The user-space instructions of all the program's threads over 10 s of play,
# and the shared-memory puts in them (one a frame for all three programs);
# prints both.
count_instructions() {
    local title=$1 program=$2 out="$work/callgrind.$1" pid wid
    start_server
    DISPLAY=$display valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" \
        "$program" >"$work/$title.log" 2>&1 &
    pid=$!
    wid=$(DISPLAY=$display window_of "$pid" "$title" 120000 "$work/$title.log")
    sleep 2
    if [ "$title" = Tessmara ]; then DISPLAY=$display start_play "$wid"; fi
    DISPLAY=$display moves "$wid" || fail "$title does not move under callgrind"
    callgrind_control -i on "$pid" >/dev/null
    sleep 10
    callgrind_control -i off "$pid" >/dev/null
    # This runs in a subshell, whose servers the harness's exit does not know.
    kill "$pid" "$server"; wait "$pid" "$server" 2>/dev/null || true
    # A function's name is given once, where its id first comes.
    awk '/^c?fn=/ { id = $1; sub(/^c?fn=/, "", id); if ($2 != "") name[id] = $2 }
         /^cfn=/ { put = name[id] == "xcb_shm_put_image"; next }
         /^calls=/ && put { split($1, c, "="); puts += c[2]; put = 0; next }
         /^totals:/ { total = $2 }
         END { print total, puts }' "$out"
}

measure_instructions() {
    command -v valgrind >/dev/null || fail "valgrind is not installed"
    local title program total puts
    row "instructions: user space, all threads, 10 s of play under callgrind" "per frame"
    for title in Tessmara Floor Limit; do
        case $title in Tessmara) program=$game ;; Floor) program=$floor ;; Limit) program=$limit ;; esac
        read -r total puts < <(count_instructions "$title" "$program")
        [ "${puts:-0}" -gt 0 ] || fail "$title put no frame under callgrind"
        row "$title ($puts frames)" "$(awk -v t="$total" -v p="$puts" 'BEGIN {printf "%.0f k", t / p / 1000}')"
    done
}

while [ $# -gt 0 ]; do
    case $1 in
        play)    measure_play ;;
        start)   measure_start ;;
        wayland) measure_wayland ;;
        instructions) measure_instructions ;;
        web)     node "${WEB_BUILD:-build-web}/tests/web/measure_web.mjs" "${WEB_BUILD:-build-web}" "$runs" 20 ;;
        memory)  if [[ ${2:-} =~ ^[0-9]+$ ]]; then measure_memory "$2"; shift; else measure_memory 300; fi ;;
        *)       fail "unknown part $1 (play, start, wayland, memory [SECONDS], instructions, web)" ;;
    esac
    shift
done
