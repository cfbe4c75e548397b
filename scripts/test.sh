#!/usr/bin/env bash
# Installs what the tests need, builds everything (a warning is an error here
# and in CI) and runs every test headless.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
OSTREL_WARNINGS_AS_ERRORS=ON "$here/scripts/build.sh"
cd "${OSTREL_BUILD_DIR:-$here/build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 "$@"
