#!/usr/bin/env bash
# Writes a PNG of one screen, rendered in a real window under Xvfb (effects and
# shadows show there, unlike offscreen) inside a loopback-only network
# namespace, so the app's network probes never leave the machine.
#
#   tools/screenshot.sh SCREEN THEME OUT.png [more ostrel-screenshot options]
#   tools/screenshot.sh home dark /tmp/home-dark.png
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${OSTREL_BUILD_DIR:-$here/build}"
screen="${1:?screen}"; theme="${2:?theme}"; out="${3:?output png}"; shift 3
out="$(realpath -m "$out")"
exec unshare -rn bash -c 'ip link set lo up; exec "$@"' _ \
    xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/tools/screenshot/ostrel-screenshot" --screen "$screen" --theme "$theme" --out "$out" "$@"
