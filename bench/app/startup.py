#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the first frame on screen and
peak resident memory, for the app and for a minimal Qt Quick Material window
(the baseline), alternating runs under one Xvfb server inside a loopback-only
network namespace. Prints medians and ratios; asserts nothing.

    bench/app/startup.py [--runs 7] [--build build]

Run it inside the namespace (it re-executes itself there when needed).
"""
import argparse
import os
import statistics
import subprocess
import sys
import time


def run_probe(cmd, env):
    start = time.monotonic_ns()
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=120).stdout
    values = dict(line.split() for line in out.splitlines() if len(line.split()) == 2)
    return {
        "renderer": values.get("renderer", "Qt's default"),
        "first_frame_ms": (int(values["first_frame_ns"]) - start) / 1e6,
        "peak_rss_mb": int(values["peak_rss_kb"]) / 1024,
        "network_init_ms": int(values["network_init_ns"]) / 1e6 if "network_init_ns" in values else None,
        "phases_ms": {k[len("phase_"):-len("_ns")]: int(v) / 1e6 for k, v in values.items() if k.startswith("phase_")},
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build"))
    parser.add_argument("--renderer", choices=["software", "opengl"],
                        help="the app's renderer (default: the one it chooses); the baseline keeps Qt's default")
    args = parser.parse_args()

    if os.environ.get("OSTREL_BENCH_INSIDE") != "1":
        env = dict(os.environ, OSTREL_BENCH_INSIDE="1")
        cmd = ["unshare", "-rn", "bash", "-c", 'ip link set lo up; exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"',
               "_", sys.executable, __file__, "--runs", str(args.runs), "--build", args.build]
        if args.renderer:
            cmd += ["--renderer", args.renderer]
        sys.exit(subprocess.call(cmd, env=env))

    build = os.path.abspath(args.build)
    app = os.path.join(build, "bench", "app", "bench-app-startup-probe")
    base = os.path.join(build, "bench", "app", "bench-minimal-startup-probe")
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    app_cmd = [app] + (["--renderer", args.renderer] if args.renderer else [])

    results = {"app": [], "baseline": []}
    run_probe([base], env)  # warm the file cache for both
    run_probe(app_cmd, env)
    for _ in range(args.runs):
        results["baseline"].append(run_probe([base], env))
        results["app"].append(run_probe(app_cmd, env))

    def med(kind, key):
        return statistics.median(r[key] for r in results[kind])

    print(f"runs per program: {args.runs} (median), platform: xcb under Xvfb, loopback-only network")
    print(f"app renderer: {results['app'][0]['renderer']}; baseline renderer: Qt's default")
    for key, unit in (("first_frame_ms", "ms"), ("peak_rss_mb", "MB")):
        a, b = med("app", key), med("baseline", key)
        print(f"{key:16} app {a:8.1f} {unit}   baseline {b:8.1f} {unit}   ratio {a / b:5.2f}")
    phases = results["app"][0]["phases_ms"].keys()
    print("app phases (median): " + ", ".join(
        f"{p} {statistics.median(r['phases_ms'][p] for r in results['app']):.1f} ms" for p in phases))
    inits = [r["network_init_ms"] for r in results["app"]]
    print(f"network service initialise (no network): median {statistics.median(inits):.1f} ms, max {max(inits):.1f} ms")


if __name__ == "__main__":
    main()
