#!/usr/bin/env bash
# cmake --install into a temporary DESTDIR: exactly the files a desktop needs, each
# accepted by its validator, and a program that runs from there.
#   install.sh BUILD_DIR APPSTREAM_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

DESTDIR=$dest cmake --install "$build" --prefix /usr >"$dest.log" 2>&1 || { cat "$dest.log"; fail "cmake --install"; }
rm -f "$dest.log"

expected=(
    ./usr/bin/prismrow
    ./usr/libexec/prismrow/prismrow-desktop.so
    ./usr/share/applications/prismrow.desktop
    ./usr/share/doc/prismrow/changelog.gz
    ./usr/share/doc/prismrow/copyright
    ./usr/share/man/man1/prismrow.1.gz
    "./usr/share/metainfo/$id.metainfo.xml"
)
for size in 16 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/prismrow.png")
done
installed=$(cd "$dest" && find . ! -type d | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "installed files differ from the expected:
$(diff <(echo "$wanted") <(echo "$installed") || true)"

desktop=$dest/usr/share/applications/prismrow.desktop
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx 'StartupWMClass=prismrow' "$desktop" || fail "the desktop entry names another window class"

# Errors and warnings fail; the id's top-level domain is the owner's to choose.
out=$(appstreamcli validate --no-net --no-color "$dest/usr/share/metainfo/$id.metainfo.xml" 2>&1) \
    || fail "appstreamcli validate: $out"
! grep -qE '^[EW]:' <<<"$out" || fail "appstreamcli validate: $out"
grep -q '<image>.*screenshot.png</image>' "$dest/usr/share/metainfo/$id.metainfo.xml" \
    || fail "the metadata shows no screenshot"

manual=$(gzip -dc "$dest/usr/share/man/man1/prismrow.1.gz") || fail "the manual is not gzip"
out=$(groff -man -ww -z <<<"$manual" 2>&1) && [ -z "$out" ] || fail "groff: $out"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS SCRIPTS 'EXIT STATUS' ENVIRONMENT FILES; do
    grep -qx "\.SH \"\?$section\"\?" <<<"$manual" || fail "the manual has no $section"
done
# The changelog's newest entry is this version's.
changelog=$(gzip -dc "$dest/usr/share/doc/prismrow/changelog.gz") || fail "the changelog is not gzip"
[[ $changelog == "prismrow ($version) "* ]] || fail "the changelog's first entry is not $version's"

for size in 16 32 48 64 128 256; do
    icon=$dest/usr/share/icons/hicolor/${size}x$size/apps/prismrow.png
    grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" <<<"$(file -b "$icon")" || fail "$icon: $(file -b "$icon")"
done

copyright=$dest/usr/share/doc/prismrow/copyright
grep -q '^Prismrow' "$copyright" && grep -q "owner's to choose" "$copyright" \
    || fail "the copyright file does not name the project and leave the licence to its owner"

[ "$("$dest/usr/bin/prismrow" --version | head -n 1)" = "$("$build/prismrow" --version | head -n 1)" ] \
    || fail "the installed program gives another version"
# Served on the accessibility bus, a run loads the desktop module: the installed program
# finds it where it was installed (the bus itself may be absent).
out=$(cd "$dest" && env -u DBUS_SESSION_BUS_ADDRESS "$dest/usr/bin/prismrow" --headless --accessible \
    --screenshot "$dest/shot.png" 2>&1) && [ -z "$out" ] || fail "the installed program's desktop module: $out"
echo "installed ${#expected[@]} files; desktop entry, metadata and manual validate"
