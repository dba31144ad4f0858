#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer under Wine, as a school roll-out uses it: a silent install
# puts the program under Program Files with a Start-menu shortcut and an
# Add/Remove Programs entry (version, publisher); the installed program starts
# from its shortcut; a newer version (the same installer made again with the
# next version number) replaces it; a silent uninstall removes the program,
# the shortcut and the entry.
#   wine_msi.sh MSI WXS STAGE_DIR WIXL
set -uo pipefail
msi=$1 wxs=$2 stage=$3 wixl=$4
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

"$wine" msiexec /i "$(winepath -w "$msi")" /qn >"$work/install.log" 2>&1 \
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

# The next version, over this one: one entry is left, the newer.
sed 's/ Version="1\.0\.0"/ Version="1.0.1"/' "$wxs" >"$work/newer.wxs"
grep -q 'Version="1.0.1"' "$work/newer.wxs" || fail "no version 1.0.0 to raise in $wxs"
(cd "$stage" && "$wixl" --arch x64 --output "$work/newer.msi" "$work/newer.wxs") >"$work/wixl.log" 2>&1 \
    || { cat "$work/wixl.log"; fail "wixl could not make the newer installer"; }
"$wine" msiexec /i "$(winepath -w "$work/newer.msi")" /qn >"$work/upgrade.log" 2>&1 \
    || { cat "$work/upgrade.log"; fail "the silent upgrade failed"; }
wineserver -w
listing=$(entry)
[ "$(grep -c 'DisplayName.*Tessmara' <<<"$listing")" -eq 1 ] || fail "after the upgrade there is not one entry: $listing"
grep -q 'DisplayVersion.*1\.0\.1' <<<"$listing" || fail "the upgrade's entry is not the newer version: $listing"
[ -f "$program" ] || fail "the upgrade left no program"
msi=$work/newer.msi

"$wine" msiexec /x "$(winepath -w "$msi")" /qn >"$work/uninstall.log" 2>&1 \
    || { cat "$work/uninstall.log"; fail "the silent uninstall failed"; }
wineserver -w
[ -e "$program" ] && fail "the program is still there after the uninstall"
[ -n "$(shortcut_path)" ] && fail "the shortcut is still there after the uninstall"
[ -n "$(entry)" ] && fail "the Add/Remove entry is still there after the uninstall"
echo "PASS: silent install, the shortcut starts the program, a newer version replaces it, silent uninstall removes all"
