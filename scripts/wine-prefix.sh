#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests run in, once (about 10 s): a fresh
# one under /tmp unless MEWLO_WINEPREFIX names another. Prints its path.
set -euo pipefail
export WINEPREFIX=${MEWLO_WINEPREFIX:-/tmp/mewlo-wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
server=$(command -v wineserver || true)
[ -n "$server" ] || server=/usr/lib/wine/wineserver
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$(dirname "$0")/wine.sh" wineboot -i >/dev/null 2>&1
  "$server" -w
fi
# A web page opens in the desktop's browser, as on a Windows machine with one.
# Wine's browser component registers the .html type, and it is switched off
# here, so the type is tied to Wine's own class (winebrowser, then xdg-open).
if ! grep -q '^\[Software\\\\Classes\\\\.html\]' "$WINEPREFIX/system.reg"; then
  "$(dirname "$0")/wine.sh" reg add 'HKEY_CLASSES_ROOT\.html' /ve /d htmlfile /f >/dev/null 2>&1
  "$server" -w
fi
echo "$WINEPREFIX"
