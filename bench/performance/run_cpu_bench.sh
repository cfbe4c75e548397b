#!/usr/bin/env bash
# Runs bench_performance_cpu in a real window under Xvfb, inside a
# loopback-only network namespace so the app's network probes stay local.
#
#   bench/performance/run_cpu_bench.sh [seconds per phase]     (default 30)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${OSTREL_BUILD_DIR:-$here/build}"
exec unshare -rn bash -c 'ip link set lo up; exec "$@"' _ \
    xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/bench/performance/bench_performance_cpu" "$@"
