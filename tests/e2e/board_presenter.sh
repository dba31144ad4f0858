#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The board's direct path when the X server refuses its puts or another client destroys its window, and when another
# IPC namespace holds segments of the same ids.
#   board_presenter.sh refused_put|destroyed_window|ipc_namespaces GAME REFUSE_PUT_SHIM SHM_HOLDER DESTROY_WINDOW
set -uo pipefail
case_=$1 tessmara=$2 shim=$3 holder=$4 destroyer=$5

# The server, and a program holding segments, in a fresh IPC namespace; the
# game later in another: both number their segments from 0.
if [ "$case_" = ipc_namespaces ] && [ -z "${BOARD_PRESENTER_NAMESPACE:-}" ]; then
    command -v unshare >/dev/null || { echo "SKIP: unshare is not installed"; exit 77; }
    unshare --ipc true 2>/dev/null || { echo "SKIP: no IPC namespace can be made here"; exit 77; }
    BOARD_PRESENTER_NAMESPACE=1 exec unshare --ipc "$0" "$@"
fi

game=env
. "$(dirname "$0")/harness.sh"
need convert
start_x11 openbox
# A preloaded library must not stop a sanitized game.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

# The board's pixels, 300 x 400 in the client area, as raw RGB.
board() { screenshot "$1" && convert "$work/$1.xwd" -crop "300x400+$board_left+$board_top" +repage "rgb:$work/$1.rgb"; }
colours() { convert -size 300x400 -depth 8 "rgb:$work/$1.rgb" -format %c histogram:info:-; }
# Go!, then the board must move and show what the game draws.
plays() {
    click go
    sleep "${1:-1}"
    board one; sleep 0.5; board two
    cmp -s "$work/one.rgb" "$work/two.rgb" && fail "the board does not move ($2)"
    colours two | grep -qi '#FFFFFF' || fail "the board shows no white ($2)"
    colours two | grep -qi '#00FF00' && fail "the board shows another program's memory ($2)"
    alive
}
warnings() { grep -c "$1" "$work/game.log"; }

case $case_ in
refused_put)
    # The toolkit's own puts go without shared memory, so only the board's are refused.
    start_game LD_PRELOAD="$shim" REFUSE_PUTS_AFTER=30 QT_XCB_NO_MITSHM=1 "$tessmara"
    plays 3 "after the server refused a put"
    [ "$(warnings 'painted as a widget from now on')" -eq 1 ] || { cat "$work/game.log"; fail "not one warning for the refused put"; }
    close_game
    echo "PASS: a refused put is warned of once, and the board goes on as a widget"
    ;;
destroyed_window)
    start_game "$tessmara"
    plays 0.5 "before its window was destroyed"
    board_window=$(xwininfo -children -id "$wid" | awk "/ 300x400\\+$board_left\\+$board_top / {print \$1}")
    [ -n "$board_window" ] || fail "the board has no window of its own"
    "$destroyer" "$board_window" || fail "the board's window could not be destroyed"
    plays 1 "after another client destroyed its window"
    [ "$(warnings 'painted as a widget from now on')" -eq 1 ] || { cat "$work/game.log"; fail "not one warning for the lost window"; }
    close_game
    echo "PASS: without its window the board is warned of once, and goes on as a widget in a new one"
    ;;
ipc_namespaces)
    "$holder" 8 >"$work/held" &
    pids+=($!)
    wait_for 5 test -s "$work/held" || fail "the holder of segments did not start"
    sleep 0.2
    grep -qx 0 "$work/held" || skip "the IPC namespace is not fresh: ids $(tr '\n' ' ' <"$work/held")"
    start_game unshare --ipc "$tessmara"
    plays 1 "memory given by descriptor"
    [ "$(warnings 'IPC namespace')" -eq 0 ] || fail "the descriptor path warned"
    close_game
    start_game TESSMARA_SHM_BY_ID=1 unshare --ipc "$tessmara"
    plays 1 "memory given by id"
    [ "$(warnings 'IPC namespace')" -eq 1 ] || { cat "$work/game.log"; fail "no warning that the id shows other memory"; }
    close_game
    echo "PASS: beside segments of the same ids in another namespace, the board shows its own picture both ways"
    ;;
*) fail "no such case: $case_" ;;
esac
