#!/usr/bin/env bash
# Installs a build tree under a prefix, as `make install` does, and writes down beside CMake's
# list of installed files (install_manifest.txt) the folders this install makes
# (install_folders.txt), so that scripts/uninstall.sh removes those folders again and no other.
#   install.sh BUILD_TREE PREFIX     (CMAKE names the cmake to run, by default the one on PATH)
set -euo pipefail

build="$1"
prefix="$(realpath -m -- "$2")"
cmake="${CMAKE:-cmake}"

# The files the install writes, from an install into a folder of its own first: every folder on
# their way that is not there yet is one the install makes.
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" "$cmake" --install "$build" --prefix "$prefix" >/dev/null
folders="$build/install_folders.txt"
while IFS= read -r staged || [[ -n "$staged" ]]; do
    folder="$(dirname -- "${staged#"$stage"}")"
    while [[ "$folder" != / && ! -d "$folder" ]]; do
        printf '%s\n' "$folder"
        folder="$(dirname -- "$folder")"
    done
done <"$build/install_manifest.txt" | sort -u >"$folders.new"

"$cmake" --install "$build" --prefix "$prefix"
mv -f -- "$folders.new" "$folders"
