#!/usr/bin/env bash
# Makes the Wine prefix that Windows programs run in here (scripts/wine.sh), once
# (about 10 s): a fresh one under /tmp unless MEWLO_WINEPREFIX names another.
# Prints its path.
set -euo pipefail
export WINEPREFIX=${MEWLO_WINEPREFIX:-/tmp/mewlo-wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
server=$(command -v wineserver || true)
[ -n "$server" ] || server=/usr/lib/wine/wineserver
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot -i >/dev/null 2>&1
  "$server" -w
fi
reg() { "$wine" reg add "$@" /f >/dev/null 2>&1; }
# A web page opens in the desktop's browser, as on a Windows machine with one.
# Wine's browser component registers the .html type, and it is switched off
# here, so the type is tied to Wine's own class (winebrowser, then xdg-open).
if ! grep -q '^\[Software\\\\Classes\\\\.html\]' "$WINEPREFIX/system.reg"; then
  reg 'HKEY_CLASSES_ROOT\.html' /ve /d htmlfile
  changed=1
fi
# Chinese in Wine's own dialogs (the error box): its dialog face has no CJK
# glyphs, so it falls back to the CJK face that the run set installs, as
# Windows links its UI face to Microsoft YaHei.
if ! grep -q '^"Tahoma"=.*Noto' "$WINEPREFIX/system.reg"; then
  reg 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'NotoSansCJK-Regular.ttc,Noto Sans CJK SC'
  changed=1
fi
[ -z "${changed:-}" ] || "$server" -w
echo "$WINEPREFIX"
