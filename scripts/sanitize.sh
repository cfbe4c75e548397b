#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into its own folder (build-sanitize/, or $OSTREL_SANITIZE_DIR) and runs it.
# On demand only, not part of CI: the build is slow. Arguments go to ctest,
# e.g. `scripts/sanitize.sh -R tst_scan_storage` or `-L unit`.
# Set OSTREL_SANITIZE_JOBS to limit the build's parallel jobs (default: nproc).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${OSTREL_SANITIZE_DIR:-$here/build-sanitize}"
jobs="${OSTREL_SANITIZE_JOBS:-$(nproc)}"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --parallel "$jobs"
cd "$build"
# Qt's own libraries are not instrumented; leaks inside them are not ours to chase.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 "$@"
