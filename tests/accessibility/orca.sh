#!/usr/bin/env bash
# Orca, the screen reader, reads the program in a window under Xvfb on a private session
# bus: Orca with a home and preferences of its own and its speech in its debug log, the
# program started after it, a fixed sequence of keys, and what Orca spoke at each step.
# Usage: orca.sh PRISMROW
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/session.sh"
in_private_session "$@"
APP=$2
start_xvfb
# Orca's settings, its speech server's and everything else it keeps stay in the run.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share \
    XDG_CACHE_HOME=$WORK/home/.cache
mkdir -p "$HOME" "$WORK/preferences"

/usr/bin/python3 -W ignore "$HERE/start_orca.py" "$WORK/orca.log" "$WORK/preferences" >"$WORK/orca.out" 2>&1 &
STARTED+=($!)
# Orca listens before the program starts, as a screen reader already running does.
wait_for grep -qs "ORCA: Starting registry" "$WORK/orca.log" \
    || { echo "Orca did not start: $(cat "$WORK/orca.out")" >&2; exit 1; }
SDL_FRAMEBUFFER_ACCELERATION=0 "$APP" --announce >"$WORK/app.log" 2>&1 &
APP_PID=$!
STARTED+=($APP_PID)
wait_for grep -qx focus "$WORK/app.log" || { echo "no focus: $(cat "$WORK/app.log")" >&2; exit 1; }
XID=$(sed -n 's/^window //p' "$WORK/app.log")
RC=0
/usr/bin/python3 "$HERE/orca_reader.py" "$WORK/orca.log" "$XID" || RC=$?
# Orca took its keys: the program still runs, and ends cleanly.
if ! kill -0 "$APP_PID" 2>/dev/null; then
    echo "the program ended during the run" >&2
    RC=1
fi
end_program $RC
