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
echo "$WINEPREFIX"
