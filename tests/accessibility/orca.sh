#!/usr/bin/env bash
# Orca, the screen reader, reads the program in a window under Xvfb on a private session
# bus: Orca with a home and preferences of its own and its speech in its debug log, the
# program started after it, a fixed sequence of keys, and what Orca spoke at each step.
# Usage: orca.sh PRISMROW
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# The accessibility bus launcher keeps its socket in XDG_RUNTIME_DIR: runs that share one
# (tests of other work trees at the same time) take each other's bus.
if [ "${1:-}" != --inside ]; then
    RUNTIME=$(mktemp -d)
    trap 'rm -rf "$RUNTIME"' EXIT
    XDG_RUNTIME_DIR=$RUNTIME dbus-run-session -- "$0" --inside "$@"
    exit
fi
APP=$2
WORK=$(mktemp -d)
XVFB_PID= ORCA_PID= APP_PID=
cleanup() {
    for pid in $APP_PID $ORCA_PID $XVFB_PID; do
        if kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
wait_for() { local i; for i in $(seq 1000); do "$@" && return 0; sleep 0.01; done; return 1; }

( exec 3>"$WORK/display"; exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset -r ) >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
wait_for test -s "$WORK/display" || { echo "Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -1 "$WORK/display")"
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
# Orca's settings, its speech server's and everything else it keeps stay in the run.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share \
    XDG_CACHE_HOME=$WORK/home/.cache
mkdir -p "$HOME" "$WORK/preferences"

/usr/bin/python3 -W ignore "$HERE/start_orca.py" "$WORK/orca.log" "$WORK/preferences" >"$WORK/orca.out" 2>&1 &
ORCA_PID=$!
# Orca listens before the program starts, as a screen reader already running does.
wait_for grep -qs "ORCA: Starting registry" "$WORK/orca.log" \
    || { echo "Orca did not start: $(cat "$WORK/orca.out")" >&2; exit 1; }
SDL_FRAMEBUFFER_ACCELERATION=0 "$APP" --announce >"$WORK/app.log" 2>&1 &
APP_PID=$!
wait_for grep -qx focus "$WORK/app.log" || { echo "no focus: $(cat "$WORK/app.log")" >&2; exit 1; }
XID=$(sed -n 's/^window //p' "$WORK/app.log")
RC=0
/usr/bin/python3 "$HERE/orca_reader.py" "$WORK/orca.log" "$XID" || RC=$?
# Orca took its keys: the program still runs, and ends cleanly.
if ! kill -0 "$APP_PID" 2>/dev/null; then
    echo "the program ended during the run" >&2
    RC=1
fi
kill -TERM "$APP_PID"
APP_RC=0
wait "$APP_PID" || APP_RC=$?
APP_PID=
if [ $APP_RC != 0 ]; then
    echo "the program ended with status $APP_RC" >&2
    RC=1
fi
[ $RC = 0 ] || echo "program output: $(cat "$WORK/app.log")" >&2
exit $RC
