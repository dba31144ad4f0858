#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program's --version and --help under Wine, answered on the
# console that started it (here Wine's, the test's own output), in English
# and in German; and no window comes up for them.
#   wine_command_line.sh TESSMARA_EXE
set -uo pipefail
exe=$1
. "$(dirname "$0")/wine_session.sh"

answer() { timeout 60 "$wine" "$exe" "$@" 2>&1 | tr -d '\r'; }
version=$(answer --version)
grep -qx 'Tessmara 1\.0' <<<"$version" || fail "--version said: $version"
help=$(LANG=C answer --help)
grep -q 'Click the multiples of a factor' <<<"$help" || fail "--help said: $help"
grep -q -- '--version' <<<"$help" || fail "--help lists no --version: $help"
use_locale de_DE.UTF-8
help=$(answer --help)
grep -q 'Vielfachen eines Faktors' <<<"$help" || fail "--help in German said: $help"
window_count_is 0 || fail "a window came up for --help"
echo "PASS: --version and --help answer on the console, in the locale's language"
