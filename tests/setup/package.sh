#!/usr/bin/env bash
# The Debian package of this build: named prismrow_<version>_<arch>.deb, its library
# dependencies worked out, lintian clean (no error, no warning, every hardening feature),
# installed with dpkg -i, run from the PATH, removed with dpkg -r, after which none of
# its files and no trace in dpkg's database is left.
# It installs system-wide, so it needs root (CI runs scripts/test as root) and runs one
# at a time on a machine.
#   package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
skip() {
    echo "skipped: the package test $*"
    exit 77
}
fail() {
    echo "FAIL: $*"
    exit 1
}
[ "$(id -u)" -eq 0 ] || skip "installs system-wide and needs root"
for tool in dpkg dpkg-deb dpkg-shlibdeps flock lintian; do
    command -v "$tool" >/dev/null 2>&1 || skip "needs $tool (dpkg, dpkg-dev, util-linux, lintian)"
done

exec 9>/tmp/prismrow-package-test.lock
flock -w 600 9 || fail "another package test held the lock for ten minutes"
if dpkg-query -W prismrow >/dev/null 2>&1; then
    skip "would replace the prismrow package installed on this system"
fi

work=$(mktemp -d)
installed=
cleanup() {
    [ -z "$installed" ] || dpkg -r prismrow >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

# dpkg does not wait for a package manager that is running; ask again for ten minutes.
dpkg_waiting() {
    local out tries=120
    until out=$(dpkg "$@" 2>&1); do
        if ! grep -qi 'lock' <<<"$out" || [ $((tries -= 1)) -eq 0 ]; then
            echo "$out"
            return 1
        fi
        sleep 5
    done
}

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$work/prismrow_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(cd "$work" && ls ./*.deb 2>/dev/null)"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libfreetype6 libfontconfig1 libpng16-16; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
if grep -q libSDL2 <<<"$(ldd "$build/prismrow-desktop.so")"; then
    grep -q '\blibsdl2-' <<<"$depends" || fail "Depends lacks SDL2 (the desktop module's): $depends"
fi
# The listing is taken whole first: grep -q ends early, and under pipefail the writer's
# SIGPIPE would fail the test.
grep -q ' ./usr/share/doc/prismrow/copyright$' <<<"$(dpkg-deb -c "$deb")" || fail "no copyright file"

# Every error and warning fails, and so does a hardening feature the binaries lack (an
# information tag); a sanitizer build has no fortified functions, by design.
lint=(lintian --display-info --tag-display-limit 0 --fail-on error,warning)
grep -q libasan <<<"$(ldd "$build/prismrow")" && lint+=(--suppress-tags hardening-no-fortify-functions)
tags=$("${lint[@]}" "$deb" 2>&1) || fail "lintian: $tags"
! grep -qE '^I: [^ ]+ hardening-' <<<"$tags" || fail "lintian: $tags"

dpkg_waiting -i "$deb" || fail "dpkg -i"
installed=1
[ "$(command -v prismrow)" = /usr/bin/prismrow ] || fail "prismrow is not on the PATH"
[ "$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY prismrow --version | head -n 1)" \
    = "$("$build/prismrow" --version | head -n 1)" ] || fail "prismrow --version from the PATH"
out=$(cd "$work" && env -u DBUS_SESSION_BUS_ADDRESS prismrow --headless --accessible --screenshot shot.png 2>&1) \
    && [ -z "$out" ] || fail "the desktop module from the PATH: $out"
files=$(dpkg -L prismrow)

dpkg_waiting -r prismrow || fail "dpkg -r"
installed=
if status=$(dpkg-query -W -f='${Status}' prismrow 2>/dev/null) && [ "$status" != "unknown ok not-installed" ]; then
    fail "dpkg still knows the package after removal: $status"
fi
left=
while IFS= read -r path; do
    if [ -d "$path" ] && [[ $path != */prismrow ]]; then
        continue # folders shared with other packages stay
    fi
    if [ -e "$path" ] || [ -L "$path" ]; then
        left+="$path "
    fi
done <<<"$files"
[ -z "$left" ] || fail "left after dpkg -r: $left"
echo "$(basename "$deb") installed, ran from the PATH and was removed without a trace"
