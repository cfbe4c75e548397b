#!/usr/bin/env bash
# Installs what the app needs, builds the app alone (the tests and benchmarks
# are built by scripts/test.sh) and starts it; arguments go to the app.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" ostrel-security
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "No display available: run it under Xvfb with  xvfb-run -a -s '-screen 0 1920x1080x24' scripts/run.sh" >&2
    exit 1
fi
exec "${OSTREL_BUILD_DIR:-$here/build}/src/ostrel-security" "$@"
