#!/usr/bin/env bash
# Configuring where SDL2 cannot be found stops with a message naming the package to
# install, unless a headless-only program is asked for (-DPRISMROW_WINDOW=OFF), which
# then links no SDL2.
#   configure.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
configure() {
    cmake -S "$source" -B "$work/$1" -G Ninja -DPRISMROW_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON "${@:2}" \
        >"$work/$1.log" 2>&1
}

! configure window || fail "configured a window host without SDL2"
grep -q 'libsdl2-dev' "$work/window.log" && grep -q -- '-DPRISMROW_WINDOW=OFF' "$work/window.log" \
    || fail "the message names neither the package nor the headless build: $(cat "$work/window.log")"

configure headless -DPRISMROW_WINDOW=OFF || fail "a headless-only build did not configure: $(cat "$work/headless.log")"
! grep -qi 'sdl2' "$work/headless/build.ninja" || fail "the headless-only build links SDL2"
echo "without SDL2: a message naming libsdl2-dev; with PRISMROW_WINDOW=OFF a headless build"
