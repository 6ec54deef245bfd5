#!/usr/bin/env bash
# A screen reader's view of the program: the program in a window under Xvfb, or in a
# native Wayland window on weston nested in Xvfb, on a private session bus that starts
# the accessibility bus, read by an AT-SPI client.
# Usage: run.sh [--client SCRIPT] PRISMROW [wayland KEEP_LOADED_LIBRARY]
# The client is screen_reader.py unless SCRIPT (a file beside this one) is given.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/session.sh"
in_private_session "$@"
shift
CLIENT=screen_reader.py
if [ "$1" = --client ]; then
    CLIENT=$2
    shift 2
fi
APP=$1
MODE=${2:-x11}
start_xvfb

if [ "$MODE" = wayland ]; then
    # The keys go to weston's window on the X server, and from there to the program.
    # The pointer leaves that window and comes back, as weston's x11 backend takes the
    # pointer only on its entering.
    weston --backend=x11-backend.so --use-pixman --no-config \
        --idle-time=0 --socket=prismrow-test --width=1024 --height=768 >"$WORK/weston.log" 2>&1 &
    STARTED+=($!)
    wait_for test -S "$XDG_RUNTIME_DIR/prismrow-test" || { echo "weston did not start: $(cat "$WORK/weston.log")" >&2; exit 1; }
    wait_for sh -c 'xdotool search --class "Weston Compositor" >/dev/null' || { echo "no window of weston's" >&2; exit 1; }
    XID=$(xdotool search --class "Weston Compositor" | head -1)
    xdotool windowfocus --sync "$XID" mousemove 1279 1023 mousemove 1000 5
    # Mesa's allocations outlive its unloaded drivers; see tests/e2e/KeepLoaded.cpp.
    env -u DISPLAY WAYLAND_DISPLAY=prismrow-test LD_PRELOAD="$3" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
        LSAN_OPTIONS="suppressions=$HERE/../lsan-wayland.supp" \
        "$APP" --announce >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    STARTED+=($APP_PID)
    wait_for grep -qx focus "$WORK/app.log" || { echo "no focus: $(cat "$WORK/app.log")" >&2; exit 1; }
else
    SDL_FRAMEBUFFER_ACCELERATION=0 "$APP" --announce >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    STARTED+=($APP_PID)
    wait_for grep -qx frame "$WORK/app.log" || { echo "no first frame: $(cat "$WORK/app.log")" >&2; exit 1; }
    XID=$(sed -n 's/^window //p' "$WORK/app.log")
fi
RC=0
/usr/bin/python3 -W ignore::DeprecationWarning "$HERE/$CLIENT" "$XID" "$MODE" || RC=$?
# The program ends cleanly with the bridge running (a signal ends it as the desktop's
# logout would).
end_program $RC
