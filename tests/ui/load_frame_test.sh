#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The frame the game draws from its state at load is the same in two runs of
# the program, a second and more apart, so that a generator seeded from the
# clock before the state was built would show.
#   load_frame_test.sh LOAD_FRAME
set -uo pipefail
first=$("$1") || { echo "FAIL: the first run"; exit 1; }
sleep 1.2
second=$("$1") || { echo "FAIL: the second run"; exit 1; }
[ "$first" = "$second" ] || { echo "FAIL: the frame was drawn at $first, then at $second"; exit 1; }
echo "PASS: the frame drawn at $first in both runs"
