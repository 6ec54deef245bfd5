# What the accessibility runs share, sourced by them: a private session bus, the helpers'
# processes ended with the run, Xvfb, and the program's clean end.

# Runs the calling script again inside a private session bus with a runtime folder of its
# own: the accessibility bus launcher keeps its socket in XDG_RUNTIME_DIR, and runs that
# share one (tests of other work trees at the same time) take each other's bus. Inside,
# the script's arguments follow --inside.
in_private_session() {
    if [ "${1:-}" != --inside ]; then
        RUNTIME=$(mktemp -d)
        trap 'rm -rf "$RUNTIME"' EXIT
        XDG_RUNTIME_DIR=$RUNTIME dbus-run-session -- "$0" --inside "$@"
        exit
    fi
    WORK=$(mktemp -d)
    STARTED=()
    trap end_started EXIT
}

# The processes the run started, the last first, and its folder.
end_started() {
    local i pid
    for ((i = ${#STARTED[@]} - 1; i >= 0; i--)); do
        pid=${STARTED[i]}
        if kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
    done
    rm -rf "$WORK"
}

wait_for() { local i; for i in $(seq 1000); do "$@" && return 0; sleep 0.01; done; return 1; }

start_xvfb() {
    ( exec 3>"$WORK/display"; exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset -r ) >"$WORK/xvfb.log" 2>&1 &
    STARTED+=($!)
    wait_for test -s "$WORK/display" || { echo "Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2; exit 1; }
    export DISPLAY=":$(head -1 "$WORK/display")"
    unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
}

# Ends the program started last (APP_PID) as the desktop's logout would and exits with RC,
# made 1 when the program did not end cleanly; its output is shown when the run failed.
end_program() {
    local rc=$1 app_rc=0
    kill -TERM "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" || app_rc=$?
    STARTED=("${STARTED[@]/#$APP_PID/}")
    if [ $app_rc != 0 ]; then
        echo "the program ended with status $app_rc" >&2
        rc=1
    fi
    [ "$rc" = 0 ] || echo "program output: $(cat "$WORK/app.log")" >&2
    exit "$rc"
}
