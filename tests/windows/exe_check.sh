#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the Windows program carries: it imports only Windows' own DLLs (it
# runs with nothing beside it), it has its icon in every size and a version
# resource naming product, version and description.
#   exe_check.sh TESSMARA_EXE OBJDUMP
set -uo pipefail
exe=$1 objdump=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in wrestool icotool; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done

# Windows' own DLLs, and the C runtime every Windows has.
system='^(advapi32|authz|bcrypt|comctl32|comdlg32|crypt32|d3d9|d3d11|d3d12|dcomp|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|mpr|msimg32|msvcrt|netapi32|ntdll|ole32|oleaut32|rpcrt4|setupapi|shcore|shell32|shlwapi|user32|userenv|usp10|uxtheme|version|winmm|winspool\.drv|ws2_32|wtsapi32|api-ms-win-[a-z0-9-]+)(\.dll)?$'
imports=$("$objdump" -p "$exe" | awk '/DLL Name:/ {print tolower($3)}')
[ -n "$imports" ] || fail "no imports read from $exe"
foreign=$(grep -Ev "$system" <<<"$imports")
[ -z "$foreign" ] || fail "the program needs DLLs Windows does not have: $foreign"

# The icon group, with every size of data/icons.
wrestool -x --type=14 "$exe" >"$work/icon.ico" 2>/dev/null
sizes=$(icotool -l "$work/icon.ico" 2>/dev/null | grep -o -- '--width=[0-9]*' | cut -d= -f2 | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 128 256 " ] || fail "the icon has the sizes: $sizes"

# The version resource, read as its UTF-16 text.
wrestool -x --raw --type=16 "$exe" >"$work/version.res" 2>/dev/null
text=$(iconv -f UTF-16LE -t UTF-8 "$work/version.res" 2>/dev/null | tr -c '[:print:]' '\n')
for field in "ProductName" "Tessmara" "ProductVersion" "1.0" "FileDescription" "Click the multiples of a factor"; do
    grep -qF -- "$field" <<<"$text" || fail "the version resource lacks $field"
done
echo "PASS: imports $(echo $imports), icon sizes $sizes, version resource"
