#!/usr/bin/env bash
# A screen reader's view of the program: the program in a window under Xvfb, on a
# private session bus that starts the accessibility bus, read by an AT-SPI client.
# Usage: run.sh PRISMROW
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
XVFB_PID= APP_PID=
cleanup() {
    for pid in $APP_PID $XVFB_PID; do
        if kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
    done
}
trap cleanup EXIT
wait_for() { local i; for i in $(seq 1000); do "$@" && return 0; sleep 0.01; done; return 1; }

( exec 3>"$WORK/display"; exec Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset -r ) >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
wait_for test -s "$WORK/display" || { echo "Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -1 "$WORK/display")"
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS NO_AT_BRIDGE

SDL_FRAMEBUFFER_ACCELERATION=0 "$APP" --announce >"$WORK/app.log" 2>&1 &
APP_PID=$!
wait_for grep -qx frame "$WORK/app.log" || { echo "no first frame: $(cat "$WORK/app.log")" >&2; exit 1; }
XID=$(sed -n 's/^window //p' "$WORK/app.log")
RC=0
/usr/bin/python3 -W ignore::DeprecationWarning "$HERE/screen_reader.py" "$XID" || RC=$?
# The program ends cleanly with the bridge running (a signal ends it as the desktop's
# logout would).
kill -TERM "$APP_PID"
APP_RC=0
wait "$APP_PID" || APP_RC=$?
APP_PID=
if [ $APP_RC != 0 ]; then
    echo "the program ended with status $APP_RC" >&2
    RC=1
fi
[ $RC = 0 ] || echo "program output: $(cat "$WORK/app.log")" >&2
rm -rf "$WORK"
exit $RC
