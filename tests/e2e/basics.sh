#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What every real-window test starts from, on X11, weston or Wine: skipping,
# failing and waiting.

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
now_ms() { date +%s%3N; }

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
