#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game natively under weston beside the floor: the game on its direct path, the game as a plain widget (TESSMARA_NO_DIRECT)
# and the floor window, each in a weston of its own on an Xvfb of its own, all three over the same seconds.
#   bench/measure_wayland.sh BUILD_DIR [RUNS] [SECONDS]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
seconds=${3:-30}
game="$build/ui/tessmara"
floor="$build/bench/floor_window"
hz=$(getconf CLK_TCK)
background='#204060'

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
children=()
trap 'kill "${children[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
cat >"$XDG_RUNTIME_DIR/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff${background#\#}
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
EOF

now_ms() { date +%s%3N; }
wait_for() {
    local seconds=$1 start
    shift
    start=$(now_ms)
    until "$@"; do
        [ $(( $(now_ms) - start )) -lt $((seconds * 1000)) ] || { echo "measure: timed out: $*" >&2; exit 1; }
        sleep 0.05
    done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
share() { awk -v d="$1" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / hz / s}'; }

# An Xvfb and a weston on it, named by the argument: sets display_NAME, weston_NAME, output_NAME.
start_weston() {
    local name=$1 file="$XDG_RUNTIME_DIR/display.$1" log="$XDG_RUNTIME_DIR/weston.$1.log"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
    children+=($!)
    wait_for 5 test -s "$file"
    printf -v "display_$name" ':%s' "$(cat "$file")"
    local display_var="display_$name"
    DISPLAY=${!display_var} weston --backend=x11-backend.so --use-pixman --width=640 --height=640 \
        --socket="wayland-$name" --config="$XDG_RUNTIME_DIR/weston.ini" >"$log" 2>&1 &
    children+=($!)
    printf -v "weston_$name" '%s' "$!"
    wait_for 10 grep -q 'window id' "$log"
    wait_for 10 test -S "$XDG_RUNTIME_DIR/wayland-$name"
    printf -v "output_$name" '%s' "$(sed -n 's/.*window id \([0-9]*\).*/\1/p' "$log" | head -1)"
    DISPLAY=${!display_var} xdotool mousemove 1000 700
}

# The window's box in weston's output, "width height x y", from what is not the background.
window_box() {
    local display=$1 output=$2
    DISPLAY=$display xwd -silent -id "$output" | convert xwd:- -bordercolor "$background" -border 1 -format '%@' info: |
        tr 'x+' '  ' | awk '{print $1, $2, $3 - 1, $4 - 1}'
}
shown() { local w; read -r w _ < <(window_box "$1" "$2"); [ "$w" -ge 434 ]; }

# A press at a point of the window's client area, below its decoration.
press() {
    local display=$1 output=$2 x=$3 y=$4 w h bx by left top
    read -r w h bx by < <(window_box "$display" "$output")
    left=$(( (w - 434) / 2 )); top=$(( h - 492 - left ))
    DISPLAY=$display xdotool mousemove --window "$output" $((bx + left + x)) $((by + top + y)) sleep 0.1 click 1 sleep 0.3
    DISPLAY=$display xdotool mousemove 1000 700
}
moving() {
    DISPLAY=$1 xwd -silent -id "$2" >"$XDG_RUNTIME_DIR/before.xwd"
    sleep 0.2
    DISPLAY=$1 xwd -silent -id "$2" >"$XDG_RUNTIME_DIR/after.xwd"
    ! cmp -s "$XDG_RUNTIME_DIR/before.xwd" "$XDG_RUNTIME_DIR/after.xwd"
}

start_weston direct; start_weston widget; start_weston floor

declare -a direct_cpu widget_cpu floor_cpu direct_ratio widget_ratio direct_weston widget_weston floor_weston
for run in $(seq "$runs"); do
    WAYLAND_DISPLAY=wayland-direct QT_QPA_PLATFORM=wayland "$game" >"$XDG_RUNTIME_DIR/direct.log" 2>&1 &
    direct=$!
    WAYLAND_DISPLAY=wayland-widget QT_QPA_PLATFORM=wayland TESSMARA_NO_DIRECT=1 "$game" >"$XDG_RUNTIME_DIR/widget.log" 2>&1 &
    widget=$!
    WAYLAND_DISPLAY=wayland-floor QT_QPA_PLATFORM=wayland "$floor" >"$XDG_RUNTIME_DIR/floor.log" 2>&1 &
    floor_pid=$!
    children+=("$direct" "$widget" "$floor_pid")
    wait_for 10 shown "$display_direct" "$output_direct"
    wait_for 10 shown "$display_widget" "$output_widget"
    wait_for 10 shown "$display_floor" "$output_floor"
    # Clear (from the first reset on the board ticks every 20 ms), then Go!.
    for name in direct widget; do
        d="display_$name"; o="output_$name"
        press "${!d}" "${!o}" 375 388
        press "${!d}" "${!o}" 98 459
        wait_for 5 moving "${!d}" "${!o}"
    done
    sleep 1
    pids=("$direct" "$widget" "$floor_pid" "$weston_direct" "$weston_widget" "$weston_floor")
    before=(); for p in "${pids[@]}"; do before+=("$(cpu_ticks "$p")"); done
    sleep "$seconds"
    used=(); for i in "${!pids[@]}"; do used+=($(( $(cpu_ticks "${pids[$i]}") - before[i] ))); done
    direct_cpu+=("$(share "${used[0]}")"); widget_cpu+=("$(share "${used[1]}")"); floor_cpu+=("$(share "${used[2]}")")
    direct_weston+=("$(share "${used[3]}")"); widget_weston+=("$(share "${used[4]}")"); floor_weston+=("$(share "${used[5]}")")
    direct_ratio+=("$(awk -v g="${used[0]}" -v f="${used[2]}" 'BEGIN {printf "%.2f", f ? g / f : 0}')")
    widget_ratio+=("$(awk -v g="${used[1]}" -v f="${used[2]}" 'BEGIN {printf "%.2f", f ? g / f : 0}')")
    kill "$direct" "$widget" "$floor_pid"; wait "$direct" "$widget" "$floor_pid" 2>/dev/null || true
    echo "run $run: direct ${direct_cpu[-1]} %, widget ${widget_cpu[-1]} %, floor ${floor_cpu[-1]} %;" \
         "weston ${direct_weston[-1]} / ${widget_weston[-1]} / ${floor_weston[-1]} %;" \
         "ratios ${direct_ratio[-1]} / ${widget_ratio[-1]}" >&2
done

spread() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR]}'; }
row() { printf '%-52s %s\n' "$@"; }
printf '\n'
row "under weston (median, min-max, of $runs runs of ${seconds} s)" "measured"
row "game's CPU on its direct path (% of a core)" "$(spread "${direct_cpu[@]}")"
row "game's CPU as a widget (% of a core)" "$(spread "${widget_cpu[@]}")"
row "floor's CPU (% of a core)" "$(spread "${floor_cpu[@]}")"
row "ratio direct game / floor" "$(spread "${direct_ratio[@]}")"
row "ratio widget game / floor" "$(spread "${widget_ratio[@]}")"
row "weston's CPU for the direct game (% of a core)" "$(spread "${direct_weston[@]}")"
row "weston's CPU for the widget game (% of a core)" "$(spread "${widget_weston[@]}")"
row "weston's CPU for the floor (% of a core)" "$(spread "${floor_weston[@]}")"
