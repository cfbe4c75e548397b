#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12: Debian
# packages through apt-get (with sudo when not root) and the pinned npm
# packages of package-lock.json, with an npm that can read that lock file.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-declarative-dev qt6-declarative-private-dev qt6-declarative-dev-tools qt6-shadertools-dev qt6-tools-dev qt6-l10n-tools
    qml6-module-qtquick-controls qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
    qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-templates
    qml6-module-qtquick-window qml6-module-qtqml-workerscript
    qml6-module-qttest qml6-module-qtqml-models
    qml6-module-qtquick qml6-module-qtqml
    libgl-dev nlohmann-json3-dev
    libclamav-dev clamav clamav-freshclam
    libqrencode-dev libssl-dev
    fonts-roboto-unhinted fonts-material-design-icons-iconfont
    nodejs npm
    xvfb xauth xdotool imagemagick iproute2 util-linux python3
    desktop-file-utils appstream
    # Tests only: NetworkManager played by dbusmock on a private D-Bus daemon.
    python3-dbusmock dbus
    # Tests only: reads a drawn Wi-Fi QR code back.
    zbar-tools
    # Tests only: the scanner daemon, started by the tests with a private configuration.
    clamav-daemon
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm reads lock files of version 2 and 3 from npm 7 on; older ones misread them.
npm_reads_lock() {
    local major
    major="$("$1" --version 2>/dev/null | cut -d. -f1)" || return 1
    [[ "$major" =~ ^[0-9]+$ ]] && ((major >= 7))
}
# A machine that already has a recent enough npm (for example from NodeSource) needs no Debian npm.
npm_cmd=npm
if command -v npm >/dev/null 2>&1 && npm_reads_lock npm; then
    filtered=()
    for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p"); done
    missing=("${filtered[@]+"${filtered[@]}"}")
fi

if ((${#missing[@]})); then
    sudo=""
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Installing them needs root, and this user is not root and has no sudo." >&2
            echo "Run this script as root (su -c $0), or have them installed with" >&2
            echo "  apt-get install ${missing[*]}" >&2
            echo "and run it again." >&2
            exit 1
        fi
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# An older npm found first on the PATH: use Debian's, installed above.
npm_reads_lock "$npm_cmd" || npm_cmd=/usr/bin/npm
if ! npm_reads_lock "$npm_cmd"; then
    echo "npm $("$npm_cmd" --version) cannot read package-lock.json (npm 7 or later can)." >&2
    exit 1
fi

cd "$here"
if [[ ! -f node_modules/.package-lock.json ]] || ! cmp -s package-lock.json node_modules/.lock-copy 2>/dev/null; then
    "$npm_cmd" ci --no-audit --no-fund --loglevel=error
    cp package-lock.json node_modules/.lock-copy
fi
