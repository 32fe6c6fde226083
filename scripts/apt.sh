# shellcheck shell=bash
# Shell functions that install Debian packages, sourced by install-deps.sh and web-deps.sh (which
# run with `set -euo pipefail`). Messages start with the name of the script that sourced this file.

apt_script_name="$(basename "${0%.sh}")"

# Another apt or dpkg may be running (an unattended upgrade on a fresh machine): wait for its locks
# instead of failing at once.
apt_options=(-o DPkg::Lock::Timeout=600 -o Acquire::Retries=3)

# Fails with a message unless this is a Debian-like system; the arguments are the packages the
# caller would have installed, for the message.
require_debian() {
    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "$apt_script_name: this is not a Debian-like system; install these packages (or" \
            "their equivalents) yourself: $*" >&2
        exit 1
    fi
}

# Prints those of the given packages that are not installed, one a line.
missing_packages() {
    local package status
    for package in "$@"; do
        status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
        if [[ "$status" != installed ]]; then
            echo "$package"
        fi
    done
}

# Runs a command as root: root runs it itself; anyone else goes through sudo, which may ask for a
# password only when there is a terminal to ask on. The first argument says what for, in the
# message given when neither is available.
as_root() {
    local purpose="$1"
    shift
    if [[ "$(id -u)" -eq 0 ]]; then
        "$@"
    elif ! command -v sudo >/dev/null 2>&1; then
        echo "$apt_script_name: $purpose needs root, and neither root nor sudo is available." >&2
        echo "Ask an administrator to run: $*" >&2
        exit 1
    elif [[ -t 0 ]]; then
        sudo "$@"
    else
        sudo -n "$@"
    fi
}

# Runs the command a few times, since a lock held past the timeout or a dropped mirror connection
# is usually gone a minute later.
retry() {
    local attempt
    for attempt in 1 2 3; do
        if "$@"; then
            return 0
        fi
        if [[ $attempt -lt 3 ]]; then
            echo "$apt_script_name: '$*' failed, trying again in 20 s" >&2
            sleep 20
        fi
    done
    return 1
}

# Runs apt-get as root with the options above, retried.
apt_get_as_root() {
    retry as_root "installing packages" env DEBIAN_FRONTEND=noninteractive \
        apt-get "${apt_options[@]}" -q "$@"
}

# Installs those of the given packages that are missing; does nothing and prints nothing when none
# is. Fails if any is still missing afterwards.
install_missing_packages() {
    local missing still_missing
    mapfile -t missing < <(missing_packages "$@")
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    if [[ "$(id -u)" -ne 0 ]] && ! command -v sudo >/dev/null 2>&1; then
        echo "$apt_script_name: missing packages, and neither root nor sudo is available." >&2
        echo "Ask an administrator to run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "$apt_script_name: installing ${missing[*]}" >&2
    apt_get_as_root update
    apt_get_as_root -y install "${missing[@]}"
    mapfile -t still_missing < <(missing_packages "${missing[@]}")
    if [[ ${#still_missing[@]} -ne 0 ]]; then
        echo "$apt_script_name: still not installed: ${still_missing[*]}" >&2
        exit 1
    fi
}
