#!/usr/bin/env bash
# Runs a Windows program under wine64, quietly, in the prefix MEWLO_WINEPREFIX
# (default /tmp/mewlo-wine), which scripts/wine-prefix.sh makes on first use.
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${MEWLO_WINEPREFIX:-/tmp/mewlo-wine}}
MEWLO_WINEPREFIX=$WINEPREFIX "$(dirname "$0")/wine-prefix.sh" >/dev/null
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
exec "$wine" "$@"
