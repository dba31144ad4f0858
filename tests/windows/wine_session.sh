#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the Windows tests share: the real-window harness (tests/e2e/harness.sh)
# with its folder, its X server and window manager (without one, keys do not
# reach Wine's windows), its controls by name and the game started, driven,
# read and closed through it, under Wine; and of their own a Wine prefix made
# for the run. Sourced by the tests; skips (exit 77) only where Wine cannot
# run at all.
# Every tool is installed here (run.sh installs them), so what the harness
# skips on, a missing tool or a server that does not start, fails. Wine's
# windows come from processes of its own (the installer's shortcut starts the
# game from another), take the keys when the window manager activates them,
# and a box of Wine's may still be painting at OCR's first reading.
when_missing=fail any_process=yes focus_with=windowactivate reread_after=1
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh"
wine_finish() {
    [ -d "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
    harness_finish
}
trap wine_finish EXIT

# Debian's wine64 lives outside PATH; the wine command picks it.
wine=
for candidate in wine64 /usr/lib/wine/wine64 wine; do
    command -v "$candidate" >/dev/null && { wine=$(command -v "$candidate"); break; }
done
[ -n "$wine" ] || skip "Wine is not installed"
game=$wine
need convert wineserver

# Everything Wine writes stays in the folder: the prefix, and no menu
# entries or file types handed to this desktop.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

start_x11 openbox

# A new prefix, made once for the test.
prefix_start=$(now_ms)
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 && wineserver -w \
    || { cat "$work/wineboot.log"; skip "Wine cannot make a prefix on this machine"; }
[ -d "$WINEPREFIX/drive_c/windows" ] || skip "Wine made no prefix: $(tail -3 "$work/wineboot.log")"
echo "a new Wine prefix in $(( ($(now_ms) - prefix_start) / 1000 )) s"

# use_locale NAME: the system's locale for the programs started from here
# on, made in the folder (Wine takes its Windows locale from it, and Debian
# has only C.UTF-8 until a locale is generated).
use_locale() {
    local name=$1
    need localedef
    mkdir -p "$work/locales"
    localedef -i "${name%%.*}" -f UTF-8 "$work/locales/$name" >"$work/localedef.log" 2>&1 \
        || { cat "$work/localedef.log"; fail "cannot make the locale $name (Debian: locales)"; }
    { export LOCPATH=$work/locales LANG=$name; unset LANGUAGE LC_ALL LC_MESSAGES; } 2>/dev/null
}
