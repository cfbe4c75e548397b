#!/usr/bin/env bash
# Configures and builds into build/ (or $OSTREL_BUILD_DIR): every target, or
# only the targets named as arguments.
#   OSTREL_WARNINGS_AS_ERRORS=ON|OFF  whether a warning fails the build; when
#   unset, the build folder keeps its setting (off in a new one).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${OSTREL_BUILD_DIR:-$here/build}"
options=()
[[ -z "${OSTREL_WARNINGS_AS_ERRORS:-}" ]] || options+=("-DOSTREL_WARNINGS_AS_ERRORS=$OSTREL_WARNINGS_AS_ERRORS")
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
