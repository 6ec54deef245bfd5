#!/usr/bin/env bash
# The headless program serves the accessibility bus (--accessible) while its script
# comes through a pipe, read by an AT-SPI client on a private session bus.
# Usage: headless.sh PRISMROW
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# The accessibility bus launcher keeps its socket in XDG_RUNTIME_DIR: runs that share one
# (tests of other work trees at the same time) take each other's bus.
RUNTIME=$(mktemp -d)
trap 'rm -rf "$RUNTIME"' EXIT
unset DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
XDG_RUNTIME_DIR=$RUNTIME dbus-run-session -- \
    /usr/bin/python3 -W ignore::DeprecationWarning "$HERE/headless_reader.py" "$1"
