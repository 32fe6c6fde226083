#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a player would, runs the installed program
# from the PATH (headless), then removes the package and checks that it left no file behind: the
# folders it installed into hold what they held before. Installs and removes a system package, so
# it needs root (or sudo); CI runs it on a fresh machine.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/apt.sh
source scripts/apt.sh

fail() {
    echo "package-smoke: $*" >&2
    exit 1
}

if dpkg-query -W -f='${db:Status-Status}' varnolet 2>/dev/null | grep -qx installed; then
    fail "varnolet is installed already; remove it first (apt remove varnolet)"
fi

make package
shopt -s nullglob
packages=(build/package/varnolet_*.deb)
shopt -u nullglob
[[ ${#packages[@]} -eq 1 ]] || fail "expected one package in build/package, found ${#packages[@]}"
package_file="$(basename "${packages[0]}")"
version="$(dpkg-deb -f "${packages[0]}" Version)"

# The package's files and folders, as absolute paths.
mapfile -t entries < <(dpkg-deb --fsys-tarfile "${packages[0]}" | tar -t | sed 's#^\./#/#')
files=()
folders=()
for entry in "${entries[@]}"; do
    if [[ "$entry" == */ ]]; then
        [[ "$entry" == / ]] || folders+=("${entry%/}")
    else
        files+=("$entry")
    fi
done
[[ ${#files[@]} -gt 0 ]] || fail "the package holds no files"

# What each folder holds. The caches the desktop's own package triggers rewrite when an icon or a
# menu entry comes or goes are left out: they belong to those packages.
folder_listing() {
    local folder
    for folder in "${folders[@]}"; do
        if [[ -d "$folder" ]]; then
            echo "$folder:"
            find "$folder" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort |
                grep -vx -e icon-theme.cache -e mimeinfo.cache || true
        else
            echo "$folder: (absent)"
        fi
    done
}

work="$(mktemp -d)"
installed=false
cleanup() {
    if [[ $installed == true ]]; then
        as_root "removing the package" env DEBIAN_FRONTEND=noninteractive \
            apt-get "${apt_options[@]}" -q -y purge varnolet >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

before="$(folder_listing)"

echo "package-smoke: installing $package_file"
installed=true
(cd build/package && as_root "installing the package" env DEBIAN_FRONTEND=noninteractive \
    apt "${apt_options[@]}" -q install -y "./$package_file")

listed="$(dpkg -L varnolet)"
for file in "${files[@]}"; do
    grep -qxF "$file" <<<"$listed" || fail "dpkg -L varnolet does not list $file"
    [[ -e "$file" ]] || fail "$file is listed but missing"
done

[[ "$(command -v varnolet)" == /usr/bin/varnolet ]] || fail "varnolet is not /usr/bin/varnolet on the PATH"
[[ "$(varnolet --version)" == "varnolet $version" ]] || fail "varnolet --version does not say $version"

# A short headless session from the PATH, with its preferences kept in the scratch folder.
printf 'frames 60\nstate\nscreenshot %s/shot.png\nquit\n' "$work" >"$work/script"
XDG_DATA_HOME="$work" varnolet --headless --seed 1 --prefs "$work/prefs.json" \
    <"$work/script" >"$work/out" || fail "the headless session ended with status $?"
grep -q '"frame":60' "$work/out" || fail "the headless session printed no state at frame 60"
[[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] ||
    fail "the headless session's screenshot is not a PNG file"

for file in "${files[@]}"; do
    case "$file" in
    /usr/share/applications/*.desktop) desktop-file-validate "$file" ;;
    /usr/share/metainfo/*.xml) appstreamcli validate --no-net "$file" ;;
    esac
done

echo "package-smoke: removing it"
as_root "removing the package" env DEBIAN_FRONTEND=noninteractive \
    apt "${apt_options[@]}" -q remove -y varnolet
installed=false

status="$(dpkg-query -W -f='${db:Status-Status}' varnolet 2>/dev/null || true)"
[[ -z "$status" || "$status" == not-installed ]] || fail "dpkg still has varnolet as $status"
for file in "${files[@]}"; do
    [[ ! -e "$file" && ! -L "$file" ]] || fail "$file is left behind"
done
shopt -s nullglob
leftovers=(/var/lib/dpkg/info/varnolet.*)
shopt -u nullglob
[[ ${#leftovers[@]} -eq 0 ]] || fail "dpkg's records are left behind: ${leftovers[*]}"
after="$(folder_listing)"
if [[ "$before" != "$after" ]]; then
    diff <(echo "$before") <(echo "$after") >&2 || true
    fail "the folders the package installed into changed"
fi
echo "package-smoke: installed, ran and removed $package_file; nothing left behind"
