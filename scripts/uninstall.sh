#!/usr/bin/env bash
# Removes what the last scripts/install.sh of a build tree wrote: the files CMake listed, then the
# folders that install made, deepest first, as far as they are empty (a file that someone else put
# there keeps its folder). An install from before the folders were written down leaves its
# folders but for the data folder.
#   uninstall.sh BUILD_TREE
set -euo pipefail

build="$1"
manifest="$build/install_manifest.txt"
folders="$build/install_folders.txt"
if [[ ! -f "$manifest" ]]; then
    echo "uninstall: no $manifest, nothing was installed" >&2
    exit 1
fi
xargs -r -d '\n' rm -fv -- <"$manifest"
if [[ -f "$folders" ]]; then
    # In reverse order a folder comes before the folder it is in.
    sort -r -- "$folders" | while IFS= read -r folder; do
        rmdir -- "$folder" 2>/dev/null || true
    done
else
    sed -n 's#\(/share/varnolet\)/.*#\1#p' "$manifest" | sort -u | while IFS= read -r folder; do
        rmdir -- "$folder/fonts" "$folder" 2>/dev/null || true
    done
fi
rm -f -- "$manifest" "$folders"
