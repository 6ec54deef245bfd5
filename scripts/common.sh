# Shared by the scripts: package installation, the CMake build and progress lines. Each
# step says what it does in one line, on a terminal with a running count; the rest goes
# to a log beside the build folder, shown when the step fails.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# JOBS=N limits the compile jobs and the tests run at once (default: one per core).
JOBS=${JOBS:-$(nproc)}
# Work trees of one clone share ccache hits when it is installed.
export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=true

# Only what the build, the tests or the scripts call.
BUILD_PACKAGES="cmake ninja-build g++ pkg-config libfreetype-dev libfontconfig-dev libpng-dev
    nlohmann-json3-dev libsdl2-dev libx11-dev libxrandr-dev libwayland-dev libatk1.0-dev
    libatk-bridge2.0-dev libatspi2.0-dev libdbus-1-dev"
# The fonts for the characters the compiled-in dialog face lacks: Latin, Greek, Cyrillic and
# more from DejaVu, CJK from WenQuanYi Zen Hei (with bitmap strikes at the dialog's size),
# emoji and symbols from Symbola. The package recommends the same.
FONT_PACKAGES="fonts-dejavu-core fonts-wqy-zenhei fonts-symbola"
# clang-format-14 checks the tree's formatting; Xvfb, xdotool and setxkbmap drive the
# real-window tests, openbox is the window manager started after the program, weston
# (nested in Xvfb) the Wayland compositor and xclip the other program on the primary
# selection; the install and package tests run the desktop validators, groff, file,
# dpkg-shlibdeps and lintian; the accessibility test and benchmark run an AT-SPI client
# on a private session bus, and Orca (with its speech server and voice) reads the program
# there; the font tests draw other faces than the compiled-in one with Liberation and
# with DejaVu, and text in other scripts with the fonts for them.
TEST_PACKAGES="libgtest-dev libgmock-dev clang-format-14 xvfb xdotool x11-xkb-utils openbox
    weston xclip desktop-file-utils appstream groff-base file dpkg-dev lintian dbus at-spi2-core
    python3-pyatspi orca speech-dispatcher espeak-ng fonts-liberation $FONT_PACKAGES"
BENCH_PACKAGES="libbenchmark-dev xvfb xdotool dbus at-spi2-core python3-pyatspi"
PACKAGE_PACKAGES="dpkg-dev file"
# scripts/web: Debian's Emscripten (its compiler runs under node) and the header-only
# libraries the page takes from Debian (stb for PNG files, nlohmann-json for the dump),
# GoogleTest's sources for the layers' tests under node; the glyph tables come from a
# desktop build, hence BUILD_PACKAGES too.
WEB_PACKAGES="emscripten nodejs libstb-dev nlohmann-json3-dev libgtest-dev"
# The browser tests: Debian's Chromium, which puppeteer-core (npm, tests/web) drives.
BROWSER_PACKAGES="chromium"
# scripts/fuzz: libFuzzer comes with clang's runtime, the coverage report with llvm.
FUZZ_PACKAGES="clang-14 libclang-rt-14-dev llvm-14"

# say TEXT: one line on standard error.
say() {
    echo "$*" >&2
}

# Installs the Debian packages that are missing: as root directly, otherwise through
# sudo; without either it prints the one line the user must run. A package manager
# that is already running is waited for (up to ten minutes).
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            apt=(sudo "${apt[@]}")
        else
            say "Missing packages. Please run:"
            say "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
            exit 1
        fi
    fi
    say "Installing ${missing[*]}"
    local log
    log=$(mktemp)
    if ! { apt_update "$log" "${apt[@]}" && "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"; } >>"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
}

# apt_update LOG APT...: apt-get update, asked again for up to ten minutes while another
# package manager holds the package lists' lock (DPkg::Lock::Timeout covers only dpkg's).
apt_update() {
    local log=$1 tries=60 out
    shift
    until out=$("$@" update -qq 2>&1); do
        printf '%s\n' "$out" >>"$log"
        grep -q 'lists/lock' <<<"$out" && [ $((tries -= 1)) -gt 0 ] || return 1
        sleep 10
    done
    printf '%s\n' "$out" >>"$log"
}

# progress LABEL UNIT LOG PATTERN: copies standard input to LOG; each line matching
# PATTERN (an extended regex whose first two groups are "done" and "total") advances the
# count. A terminal sees "LABEL: done/total UNIT" updated in place; a log sees "LABEL"
# once (ninja's first steps may only re-check the configuration, so their total is not
# yet the build's). Nothing is printed when no line matches.
progress() {
    local label=$1 unit=$2 log=$3 pattern=$4 line shown=
    : >"$log"
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        [[ $line =~ $pattern ]] || continue
        if [ -t 2 ]; then
            printf '\r%s: %s/%s %s\033[K' "$label" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "$unit" >&2
            shown=1
        elif [ -z "$shown" ]; then
            say "$label"
            shown=1
        fi
    done
    if [ -n "$shown" ] && [ -t 2 ]; then
        printf '\n' >&2
    fi
    return 0
}

# configured_with DIR [cmake options...]: whether every -DNAME=VALUE is in DIR's cache.
configured_with() {
    local dir=$1 option name values
    shift
    values=$(sed -E 's/^([^:=#]+):[A-Z]+=/\1=/' "$dir/CMakeCache.txt" 2>/dev/null) || return 1
    for option in "$@"; do
        [[ $option == -D*=* ]] || continue
        name=${option#-D}
        name=${name%%=*}
        name=${name%%:*}
        grep -qxF -- "$name=${option#*=}" <<<"$values" || return 1
    done
}

# build DIR [cmake options...]: configure once (again when an option changed), then build
# everything (or only the targets in BUILD_TARGETS).
build() {
    local dir=$1
    shift
    local name=${dir#"$ROOT"/}
    local launcher=()
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    if [ ! -f "$dir/build.ninja" ] || ! configured_with "$dir" "$@"; then
        say "Configuring $name"
        cmake -S "$ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >"$dir.configure.log" 2>&1 \
            || { cat "$dir.configure.log" >&2; exit 1; }
    fi
    # shellcheck disable=SC2086
    NINJA_STATUS='[%f/%t] ' ninja -C "$dir" -j "$JOBS" ${BUILD_TARGETS:-} 2>&1 \
        | progress "Building $name, $JOBS jobs" steps "$dir.build.log" '^\[([0-9]+)/([0-9]+)\] '
    if [ "${PIPESTATUS[0]}" -ne 0 ]; then
        # The compilers' messages, without ninja's step lines.
        grep -Ev '^\[[0-9]+/[0-9]+\] ' "$dir.build.log" >&2
        say "The build failed; the whole log is $dir.build.log"
        exit 1
    fi
}

# run_tests DIR [ctest options...]: every test, JOBS at a time; on success one summary
# line, otherwise the failing tests' output.
run_tests() {
    local dir=$1
    shift
    local name=${dir#"$ROOT"/}
    (cd "$dir" && ctest --output-on-failure --timeout 300 -j "$JOBS" "$@" 2>&1) \
        | progress "Testing $name, $JOBS at a time" tests "$dir.test.log" '^ *([0-9]+)/([0-9]+) Test +#'
    local status=${PIPESTATUS[0]}
    if [ "$status" -ne 0 ]; then
        grep -Ev '^ *Start +[0-9]+:|^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$dir.test.log" >&2
        say "Tests failed; the whole log is $dir.test.log"
        return "$status"
    fi
    # "100% tests passed, ..." and any that were skipped, with the reason they print.
    grep -E 'tests passed|\(Skipped\)|Not Run' "$dir.test.log" >&2 || true
    grep -h '^skipped: ' "$dir/Testing/Temporary/LastTest.log" >&2 2>/dev/null || true
}

# ensure_npm: npm, which Debian's nodejs leaves to a package of its own (other builds of
# node bring it along).
ensure_npm() {
    command -v npm >/dev/null 2>&1 || ensure_packages npm
}

# build_web DIR GLYPH_TOOL [cmake options...]: the page's build with Emscripten into DIR.
# Emscripten gets a configuration of its own beside DIR whose cache holds links to
# Debian's prebuilt libraries, so that whatever it adds goes there and not into the
# shared, read-only cache; node finds the compiler's modules where Debian keeps them.
build_web() {
    local dir=$1 tool=$2
    shift 2
    local em=$dir.emscripten system=/usr/share/emscripten
    local version
    version=$(cat "$system/emscripten-version.txt")
    if [ "$(cat "$em/version" 2>/dev/null)" != "$version" ]; then
        rm -rf "$em"
        mkdir -p "$em"
        cp -rs "$system/cache" "$em/cache"
        rm -f "$em/cache/cache.lock"
        sed -e '/^FROZEN_CACHE/d' "$system/.emscripten" >"$em/config"
        printf "\nCACHE = '%s'\nFROZEN_CACHE = False\n" "$em/cache" >>"$em/config"
        echo "$version" >"$em/version"
    fi
    export EM_CONFIG=$em/config NODE_PATH=/usr/share/nodejs
    build "$dir" -DCMAKE_TOOLCHAIN_FILE="$system/cmake/Modules/Platform/Emscripten.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DPRISMROW_GLYPH_TOOL="$tool" -DPRISMROW_EM_CONFIG="$EM_CONFIG" "$@"
}

# install_browser_driver: puppeteer-core from npm, as tests/web/package-lock.json pins it,
# into build/browser (the browser tests take it from there).
install_browser_driver() {
    local dir=$ROOT/build/browser
    if cmp -s "$ROOT/tests/web/package-lock.json" "$dir/package-lock.json" \
        && [ -d "$dir/node_modules/puppeteer-core" ]; then
        return 0
    fi
    say "Installing puppeteer-core (npm)"
    mkdir -p "$dir"
    cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$dir/"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) >"$dir.log" 2>&1 \
        || { cat "$dir.log" >&2; exit 1; }
}
