#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12: Debian
# packages through apt-get (with sudo when not root) and the pinned npm
# packages of package-lock.json.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-declarative-dev qt6-declarative-private-dev qt6-declarative-dev-tools qt6-5compat-dev qt6-shadertools-dev
    qml6-module-qtquick-controls qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
    qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-templates
    qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qt5compat-graphicaleffects
    qml6-module-qttest qml6-module-qtqml-models
    libgl-dev nlohmann-json3-dev
    fonts-roboto-unhinted fonts-material-design-icons-iconfont
    nodejs npm
    xvfb xauth xdotool imagemagick iproute2 util-linux python3
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A machine that already has Node (for example from NodeSource) needs no Debian npm.
if command -v npm >/dev/null 2>&1; then
    filtered=()
    for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p"); done
    missing=("${filtered[@]+"${filtered[@]}"}")
fi

if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cd "$here"
if [[ ! -f node_modules/.package-lock.json ]] || ! cmp -s package-lock.json node_modules/.lock-copy 2>/dev/null; then
    npm ci --no-audit --no-fund --loglevel=error
    cp package-lock.json node_modules/.lock-copy
fi
