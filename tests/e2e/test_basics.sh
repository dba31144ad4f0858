#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What every real-window test starts with: a folder of its own, cleaned up with
# every process it started, and an X server of its own. Sourced by the tests.
work=$(mktemp -d)
pids=()
finish() { kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap finish EXIT
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
now_ms() { date +%s%3N; }

# Skips the test unless every tool is installed.
need() {
    local tool
    for tool in "$@"; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done
}

# Runs the command until it succeeds, for at most the given seconds.
wait_for() {
    local seconds=$1 start
    shift
    start=$(now_ms)
    until "$@"; do
        [ $(( $(now_ms) - start )) -lt $((seconds * 1000)) ] || return 1
        sleep 0.05
    done
}

# Starts an Xvfb of the given screen size on a display it picks itself and
# makes it the test's DISPLAY.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    wait_for 5 test -s "$work/display" || skip "Xvfb did not start"
    export DISPLAY=:$(cat "$work/display")
}
