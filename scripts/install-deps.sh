#!/usr/bin/env bash
# Installs the Debian packages Varnolet needs to build, test and run, and only those that are
# missing: a second run finds everything in place, prints nothing and touches nothing.
set -euo pipefail

packages=(
    # compilers and build tools (clang and its runtime for the fuzzers)
    build-essential cmake pkg-config clang libclang-rt-14-dev
    # libraries
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev nlohmann-json3-dev
    # tests and benchmarks
    libgtest-dev googletest libbenchmark-dev
    # the font the renderer draws its texts with
    fonts-dejavu-core
    # formatting and static analysis
    clang-format clang-tidy
    # a real window without a display, driven and photographed by tests
    xvfb xdotool imagemagick
)

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps: this is not a Debian-like system; install these packages (or their" \
        "equivalents) yourself: ${packages[*]}" >&2
    exit 1
fi

missing=()
for package in "${packages[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    if [[ "$status" != installed ]]; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

# Root runs apt-get itself; anyone else goes through sudo, which may ask for a password only when
# there is a terminal to ask on.
as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "install-deps: missing packages, and neither root nor sudo is available." >&2
        echo "Ask an administrator to run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    if [[ -t 0 ]]; then
        as_root=(sudo)
    else
        as_root=(sudo -n)
    fi
fi

export DEBIAN_FRONTEND=noninteractive
# Another apt or dpkg may be running (an unattended upgrade on a fresh machine): wait for its
# locks instead of failing at once.
apt_options=(-o DPkg::Lock::Timeout=600 -o Acquire::Retries=3)

# Runs the command a few times, since a lock held past the timeout or a dropped mirror connection
# is usually gone a minute later.
retry() {
    local attempt
    for attempt in 1 2 3; do
        if "$@"; then
            return 0
        fi
        if [[ $attempt -lt 3 ]]; then
            echo "install-deps: '$*' failed, trying again in 20 s" >&2
            sleep 20
        fi
    done
    return 1
}

echo "install-deps: installing ${missing[*]}" >&2
retry "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" -q update
retry "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" -q -y \
    install "${missing[@]}"

still_missing=()
for package in "${missing[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    if [[ "$status" != installed ]]; then
        still_missing+=("$package")
    fi
done
if [[ ${#still_missing[@]} -ne 0 ]]; then
    echo "install-deps: still not installed: ${still_missing[*]}" >&2
    exit 1
fi
