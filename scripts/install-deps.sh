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
    # the Debian package's dependencies, and the checks of the installed desktop entry, AppStream
    # metadata and manual page
    dpkg-dev desktop-file-utils appstream groff-base
    # the font the renderer draws its texts with, and the tool that reduces it to the glyphs the
    # app draws
    fonts-dejavu-core python3-fonttools
    # the faces of the scripts DejaVu lacks (Devanagari, Arabic), reduced and shipped with the app
    fonts-noto-ui-core
    # the translations: msgfmt checks and compiles the catalogs, xgettext and msgmerge keep them
    # current with the code
    gettext
    # formatting and static analysis
    clang-format clang-tidy
    # a real window without a display, driven and photographed by tests
    xvfb xdotool imagemagick
)

# shellcheck source=scripts/apt.sh
source "$(dirname "${BASH_SOURCE[0]}")/apt.sh"
require_debian "${packages[@]}"
install_missing_packages "${packages[@]}"
