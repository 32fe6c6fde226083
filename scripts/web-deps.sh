#!/usr/bin/env bash
# Prepares the browser build. Installs what it needs from Debian (emscripten, the build tools,
# Chromium for the browser tests), then builds SDL2, freetype, HarfBuzz, SDL2_ttf and SDL2_mixer
# for the web from Debian's source packages, statically, into a cache folder that every later
# build and every work tree reuses. SDL2_ttf is built twice: with freetype alone for the page's
# module, and in shaped/ with HarfBuzz as well for the module of the languages whose scripts need
# shaping (Devanagari, Arabic), so that the other languages never download the shaper. A run that
# finds that folder complete does nothing more.
#
# The folder is $XDG_CACHE_HOME/varnolet/web-deps/emscripten-VERSION-HASH (~/.cache when
# XDG_CACHE_HOME is unset), HASH being that of this file, so that a changed recipe builds anew;
# cmake/web/toolchain.cmake finds it the same way. VARNOLET_WEB_DEPS sets another folder, JOBS the
# compile jobs (default: all cores).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/apt.sh
source "$root/scripts/apt.sh"

packages=(
    # the compiler (it brings clang, lld, binaryen and node) and the build tools; dpkg-dev unpacks
    # the source packages
    emscripten cmake ninja-build dpkg-dev
    # the JSON library is header-only: the cache gets a copy of Debian's
    nlohmann-json3-dev
    # the fonts: DejaVu packaged into the module's data, the Noto faces of Devanagari and Arabic
    # beside it, fetched when a text needs them
    fonts-dejavu-core fonts-noto-ui-core
    # the browser the tests drive
    chromium
)
# Debian's nodejs leaves npm to its own package; a node from elsewhere usually brings npm along.
if ! command -v npm >/dev/null 2>&1; then
    packages+=(npm)
fi
require_debian "${packages[@]}"
install_missing_packages "${packages[@]}"

# The source packages come from this release, whatever the machine's own suites are: the recipe
# below is made for these versions, and the security suite's source index has gaps.
suite=bookworm
source_packages=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-mixer)

emscripten_root=/usr/share/emscripten
emscripten_version="$(tr -d '"\n\r ' <"$emscripten_root/emscripten-version.txt")"
script_hash="$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-12)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/varnolet/web-deps"
prefix="${VARNOLET_WEB_DEPS:-$cache_root/emscripten-$emscripten_version-$script_hash}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

if [[ -f "$prefix/complete" ]]; then
    exit 0
fi

# One build at a time per folder: a second run (another work tree, say) waits here and then finds
# the folder complete.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [[ -f "$prefix/complete" ]]; then
    exit 0
fi

started=$SECONDS
work="$prefix.work"
rm -rf "$prefix" "$work"
mkdir -p "$work/src" "$work/logs"

# Makes sure apt knows the source packages of $suite: adds a deb-src entry for it next to the
# machine's own entries when there is none, and reads the index when it has not been read.
ensure_source_index() {
    local targets
    # The $(...) are apt's own field names, not the shell's.
    # shellcheck disable=SC2016
    targets="$(apt-get indextargets --format '$(TARGET_OF) $(RELEASE) $(SITE)')"
    if ! grep -q "^deb-src $suite " <<<"$targets"; then
        local site keyring entry
        site="$(awk -v suite="$suite" '$1 == "deb" && $2 == suite { print $3; exit }' \
            <<<"$targets")"
        entry="Types: deb-src
URIs: ${site:-http://deb.debian.org/debian}
Suites: $suite
Components: main"
        keyring=/usr/share/keyrings/debian-archive-keyring.gpg
        if [[ -f "$keyring" ]]; then
            entry+=$'\n'"Signed-By: $keyring"
        fi
        echo "web-deps: adding a deb-src entry for $suite" >&2
        printf '%s\n' "$entry" |
            as_root "adding a deb-src entry" tee /etc/apt/sources.list.d/varnolet-deb-src.sources \
                >/dev/null
    fi
    local known
    known="$(apt-cache showsrc --only-source libsdl2 2>/dev/null || true)"
    if ! grep -q '^Package: libsdl2$' <<<"$known"; then
        apt_get_as_root update
    fi
}

# Runs a build step with its output in a log, which is shown only when the step fails.
logged() {
    local name="$1"
    shift
    if ! "$@" >>"$work/logs/$name.log" 2>&1; then
        echo "web-deps: building $name failed; the end of $work/logs/$name.log:" >&2
        tail -n 40 "$work/logs/$name.log" >&2
        return 1
    fi
}

# Configures, builds and installs one library: build NAME SOURCE_FOLDER_GLOB JOBS [CMAKE_OPTION...],
# into $install_prefix when it is set, else into the cache folder.
build() {
    local name="$1" pattern="$2" build_jobs="$3"
    shift 3
    local sources
    sources="$(compgen -G "$work/src/$pattern" | head -n 1)"
    logged "$name" cmake -S "$sources" -B "$work/build/$name" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web/toolchain.cmake" \
        -DVARNOLET_WEB_DEPS="$prefix" -DVARNOLET_WEB_DEPS_BUILDING=ON \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="${install_prefix:-$prefix}" \
        -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY "$@"
    logged "$name" cmake --build "$work/build/$name" -j "$build_jobs"
    logged "$name" cmake --install "$work/build/$name"
}

# The configure checks only compile (CMAKE_TRY_COMPILE_TARGET_TYPE above): linking each into a page
# makes SDL2's configure nearly twice as long, for the same answers (compared once, on SDL2's).

build_sdl2() {
    build sdl2 'libsdl2-[0-9]*' "$1" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL2_DISABLE_UNINSTALL=ON -DSDL_CCACHE=OFF -DSDL_ASSEMBLY=OFF \
        `# what the game does not use, and its configure checks` \
        -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF \
        -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF -DSDL_SYSTEM_ICONV=OFF \
        `# no threads in the module: SDL's web audio and video run on the page's own thread` \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
        `# WebGL through OpenGL ES 2 only, and none of the stand-in drivers` \
        -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
        -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF
}

build_freetype() {
    # TrueType fonts only: no compressed or colour fonts, and its own small zlib for the gzip
    # module instead of the system's.
    build freetype 'freetype-[0-9]*' "$1" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
    # The shaper alone, over freetype's fonts: no subsetter, no threads (the module has none), and
    # HarfBuzz's smallest configuration, which keeps every script's shaping.
    build harfbuzz 'harfbuzz-[0-9]*' "$1" \
        -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_CXX_FLAGS=-DHB_TINY"
}

build_ttf() {
    build sdl2_ttf 'libsdl2-ttf-[0-9]*' "$1" \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_ttf_shaped() {
    install_prefix="$prefix/shaped" build sdl2_ttf_shaped 'libsdl2-ttf-[0-9]*' "$1" \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON \
        -DCMAKE_PREFIX_PATH="$prefix"
}

build_mixer() {
    # The game hands the mixer raw samples it made itself: no decoder but WAVE.
    build sdl2_mixer 'libsdl2-mixer-[0-9]*' "$1" \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}

# Waits for every given background job; fails if any failed.
wait_all() {
    local job status=0
    for job in "$@"; do
        wait "$job" || status=1
    done
    return "$status"
}

echo "web-deps: building SDL2, SDL2_ttf, freetype, HarfBuzz and SDL2_mixer for the web into $prefix" >&2
ensure_source_index
# apt downloads as its own unprivileged user where that user may write; root's folders are not
# such a place, so give it this one.
if [[ "$(id -u)" -eq 0 ]] && id _apt >/dev/null 2>&1; then
    chown _apt "$work/src"
fi
(cd "$work/src" && retry apt-get -q source "${source_packages[@]/%//$suite}") \
    >"$work/logs/sources.log" 2>&1 || {
    echo "web-deps: fetching the source packages failed:" >&2
    tail -n 20 "$work/logs/sources.log" >&2
    exit 1
}

# SDL2's configure is long and serial, and freetype and then HarfBuzz (which needs freetype) need
# nothing of it; SDL2_ttf (both builds) and SDL2_mixer then need SDL2 (SDL2_ttf freetype, and its
# shaped build HarfBuzz too) but not each other. The jobs are shared out so that no more than JOBS
# compile at once.
large_jobs=$((jobs > 1 ? jobs - 1 : 1))
build_sdl2 "$large_jobs" &
sdl2_job=$!
(build_freetype 1 && build_harfbuzz 1) &
wait_all "$sdl2_job" $! || exit 1
build_mixer "$large_jobs" &
mixer_job=$!
(build_ttf 1 && build_ttf_shaped 1) &
wait_all "$mixer_job" $! || exit 1

# The JSON library's headers and package files, relocatable as Debian installs them.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

# The stamp says what the folder holds: the compiler and the source packages it was built from.
{
    echo "emscripten $emscripten_version"
    for description in "$work/src"/*.dsc; do
        basename "$description" .dsc
    done
} >"$work/complete"
mv "$work/complete" "$prefix/complete"
rm -rf "$work"
echo "web-deps: done in $((SECONDS - started)) s" >&2
