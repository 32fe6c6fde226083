#!/usr/bin/env bash
# Installs the build tree into a temporary prefix as `make install` does and checks what landed
# there: the desktop entry and the AppStream metadata pass their validators, the manual page
# formats without a warning, the icons are PNG files of their sizes, and the installed program
# runs headless and takes its data from beside itself before the system's. Then uninstalls as
# `make uninstall` does: nothing the install wrote or made is left, and nothing else is gone.
#   install_test.sh CMAKE BUILD_TREE APP_ID
set -euo pipefail

cmake="$1"
build="$2"
id="$3"

fail() {
    echo "install_test: $*" >&2
    exit 1
}

scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
# A folder the install shares with another program, which was there before it.
mkdir -p "$prefix/share/applications"
: >"$prefix/share/applications/other.desktop"
CMAKE="$cmake" bash "$scripts/install.sh" "$build" "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "the install failed"
}

program="$prefix/bin/varnolet"
[[ -x "$program" ]] || fail "no program in bin/"
desktop_entry="$prefix/share/applications/$id.desktop"
metadata="$prefix/share/metainfo/$id.metainfo.xml"
manual="$prefix/share/man/man6/varnolet.6.gz"
for file in "$desktop_entry" "$metadata" "$manual"; do
    [[ -f "$file" ]] || fail "${file#"$prefix"/} was not installed"
done

desktop-file-validate "$desktop_entry"
appstreamcli validate --no-net "$metadata" >"$work/appstream.log" || {
    cat "$work/appstream.log" >&2
    fail "appstreamcli rejects ${metadata#"$prefix"/}"
}
grep -qx "Icon=$id" "$desktop_entry" || fail "the desktop entry does not name the icon $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metadata" ||
    fail "the metadata does not launch $id.desktop"
warnings="$(zcat "$manual" | groff -man -ww -z -Tutf8 2>&1)"
[[ -z "$warnings" ]] || fail "the manual page has warnings: $warnings"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 48 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f "$icon" ]] || fail "no $size-pixel icon"
    header="$(head -c 24 "$icon" | od -An -tx1 | tr -d ' \n')"
    [[ "${header:0:16}" == 89504e470d0a1a0a ]] || fail "the $size-pixel icon is not a PNG file"
    [[ $((16#${header:32:8})) -eq $size && $((16#${header:40:8})) -eq $size ]] ||
        fail "the $size-pixel icon is $((16#${header:32:8}))x$((16#${header:40:8}))"
done

[[ "$("$program" --version)" == "varnolet "* ]] || fail "the installed program has no version"

# A headless session with a screenshot of the game-choice screen, whose buttons carry text.
session() {
    printf 'frames 60\nstate\nscreenshot %s\nquit\n' "$2" |
        XDG_DATA_HOME="$work/data" "$program" --headless --seed 1 --prefs "$work/prefs.json" \
            >"$work/$1.out" || fail "the $1 session ended with status $?"
    grep -q '"frame":60' "$work/$1.out" || fail "the $1 session printed no state at frame 60"
    [[ -s "$2" ]] || fail "the $1 session wrote no screenshot"
}
session installed "$work/installed.png"

# Fonts beside the program come before the system's: unreadable ones there leave the texts out.
# (The folders this makes that the install did not are removed again before the uninstall.)
made_here=()
for folder in "$prefix/share/varnolet" "$prefix/share/varnolet/fonts"; do
    [[ -d "$folder" ]] || made_here=("$folder" "${made_here[@]}")
done
mkdir -p "$prefix/share/varnolet/fonts"
: >"$prefix/share/varnolet/fonts/DejaVuSans.ttf"
: >"$prefix/share/varnolet/fonts/DejaVuSans-Bold.ttf"
session bundled "$work/bundled.png"
if cmp -s "$work/installed.png" "$work/bundled.png"; then
    fail "the program did not read the fonts in share/varnolet/fonts beside it"
fi
rm -f "$prefix/share/varnolet/fonts/DejaVuSans.ttf" "$prefix/share/varnolet/fonts/DejaVuSans-Bold.ttf"
for folder in "${made_here[@]}"; do
    rmdir "$folder"
done

bash "$scripts/uninstall.sh" "$build" >"$work/uninstall.log" 2>&1 || {
    cat "$work/uninstall.log" >&2
    fail "the uninstall failed"
}
left="$(cd "$prefix" && find . -mindepth 1 | sort | tr '\n' ' ')"
[[ "$left" == "./share ./share/applications ./share/applications/other.desktop " ]] ||
    fail "the uninstall left or took more than it should: $left"
