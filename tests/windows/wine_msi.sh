#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer under Wine, as a school roll-out uses it: a silent install
# puts the program under Program Files with a Start-menu shortcut and an
# Add/Remove Programs entry (version, publisher); the installed program starts
# from its shortcut; a silent uninstall removes the program, the shortcut and
# the entry.
#   wine_msi.sh MSI
set -uo pipefail
msi=$1
. "$(dirname "$0")/wine_session.sh"

program=$WINEPREFIX/drive_c/Program\ Files/Tessmara/tessmara.exe
# The Start menu's folder of all users; Wine 8 puts a per-machine install's
# shortcuts into the installing user's, so either is taken.
shortcut_path() {
    local folder
    for folder in "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
                  "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs; do
        [ -f "$folder/Tessmara.lnk" ] && { echo "$folder/Tessmara.lnk"; return; }
    done
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entry() { "$wine" reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | grep -A20 -i 'DisplayName.*Tessmara'; }

"$wine" msiexec /i "$(winepath -w "$msi" 2>/dev/null || echo "Z:${msi//\//\\}")" /qn >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "the silent install failed"; }
wineserver -w
[ -f "$program" ] || fail "no tessmara.exe under Program Files: $(find "$WINEPREFIX/drive_c" -iname 'tessmara*' | head)"
shortcut=$(shortcut_path)
[ -n "$shortcut" ] || fail "no Start-menu shortcut: $(find "$WINEPREFIX/drive_c" -iname '*.lnk' | head)"
listing=$(entry)
grep -q 'DisplayVersion.*1\.0' <<<"$listing" || fail "the Add/Remove entry has no version: $listing"
grep -q 'Publisher.*The Tessmara developers' <<<"$listing" || fail "the Add/Remove entry has no publisher: $listing"

# The shortcut starts the installed program.
start_game start /unix "$shortcut"
close_game_by_window() {
    xdotool windowactivate --sync "$wid" 2>/dev/null
    xdotool key --clearmodifiers alt+F4
    wait_for 30 window_count_is 0 || fail "the installed program's window did not close"
}
close_game_by_window

"$wine" msiexec /x "$(winepath -w "$msi" 2>/dev/null || echo "Z:${msi//\//\\}")" /qn >"$work/uninstall.log" 2>&1 \
    || { cat "$work/uninstall.log"; fail "the silent uninstall failed"; }
wineserver -w
[ -e "$program" ] && fail "the program is still there after the uninstall"
[ -n "$(shortcut_path)" ] && fail "the shortcut is still there after the uninstall"
[ -n "$(entry)" ] && fail "the Add/Remove entry is still there after the uninstall"
echo "PASS: silent install, the shortcut starts the program, silent uninstall removes all"
