# Shared by scripts/run, scripts/test and scripts/bench: package installation and the
# CMake build. Quiet when everything is present.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# JOBS=N limits the compile jobs and the tests run at once (default: one per core).
JOBS=${JOBS:-$(nproc)}
# Work trees of one clone share ccache hits when it is installed.
export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=true

BUILD_PACKAGES="cmake ninja-build g++ pkg-config libfreetype-dev libfontconfig-dev libpng-dev
    nlohmann-json3-dev libsdl2-dev libx11-dev fonts-liberation fonts-dejavu-core"
TEST_PACKAGES="libgtest-dev libgmock-dev xvfb xauth xdotool x11-apps x11-utils x11-xkb-utils
    imagemagick valgrind"
BENCH_PACKAGES="libbenchmark-dev xvfb xdotool x11-xkb-utils"

# Installs the Debian packages that are missing: as root directly, otherwise through
# sudo; without either it prints the one line the user must run.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            apt=(sudo DEBIAN_FRONTEND=noninteractive apt-get)
        else
            echo "Missing packages. Please run:" >&2
            echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing ${missing[*]}" >&2
    "${apt[@]}" update -qq >/dev/null
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build DIR [cmake options...]: configure once, then build everything quietly.
build() {
    local dir=$1
    shift
    local launcher=()
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >"$dir.configure.log" 2>&1 \
            || { cat "$dir.configure.log" >&2; exit 1; }
    fi
    ninja -C "$dir" -j "$JOBS" --quiet 2>&1 | grep -v '^ninja: no work to do' || true
    [ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
}
