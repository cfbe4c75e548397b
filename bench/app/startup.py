#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the first frame on screen and
peak resident memory, for the app and for a minimal Qt Quick Material window
(the baseline), alternating runs under one Xvfb server inside a loopback-only
network namespace. Prints medians and ratios; asserts nothing.

Peak RSS is read 1.5 s after the first frame (the app shows its splash) and
4.5 s after it (the app has moved on to its introduction screen).
Two pairs are measured in the same runs:
  - as started: the app with the renderer it chooses (or --renderer), the
    baseline with Qt's default;
  - like for like: both with Qt Quick's software renderer.
When heaptrack is installed, one more run of each program with the software
renderer under heaptrack gives its peak heap, split by where it was allocated.

    bench/app/startup.py [--runs 7] [--build build] [--renderer software|opengl] [--no-heaptrack]

Run it inside the namespace (it re-executes itself there when needed).
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Where peak heap goes, by the first rule whose words appear in an allocation's
# backtrace (heaptrack's peak flame graph, outermost frame first).
HEAP_SPLIT = (
    ("Rectangle pixmaps (software renderer)", ("QQuickRectangle::updatePaintNode",)),
    ("painted items (QQuickPaintedItem)", ("QQuickPaintedItem",)),
    ("images and image providers", ("QQuickPixmap", "QQuickImage", "QQuickBorderImage", "QQuickImageProvider")),
    ("fonts and glyphs", ("QFont", "QFreetype", "FT_", "Glyph", "QRawFont", "QTextEngine")),
    ("scene graph and window", ("QSG", "QQuickWindow", "QBackingStore", "QXcb", "QPlatformWindow")),
    ("QML engine (types, objects, bindings)", ("QQml", "QV4", "QJS", "QQmlType")),
)
HEAP_OTHER = "other"


def run_probe(cmd, env):
    start = time.monotonic_ns()
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=120).stdout
    values = dict(line.split() for line in out.splitlines() if len(line.split()) == 2)
    return {
        "renderer": values.get("renderer", "Qt's default"),
        "first_frame_ms": (int(values["first_frame_ns"]) - start) / 1e6,
        "peak_rss_mb": int(values["peak_rss_kb"]) / 1024,
        "late_peak_rss_mb": int(values["peak_rss_late_kb"]) / 1024,
        "network_init_ms": int(values["network_init_ns"]) / 1e6 if "network_init_ns" in values else None,
        "phases_ms": {k[len("phase_"):-len("_ns")]: int(v) / 1e6 for k, v in values.items() if k.startswith("phase_")},
    }


def heap_split(cmd, env, workdir, name):
    """Peak heap in MB and its split, from one run of cmd under heaptrack."""
    base = os.path.join(workdir, name)
    subprocess.run(["heaptrack", "-o", base] + cmd, env=env, capture_output=True, timeout=300)
    data = next((os.path.join(workdir, f) for f in os.listdir(workdir) if f.startswith(name + ".")), None)
    if data is None:
        return None
    stacks = os.path.join(workdir, name + ".stacks")
    summary = subprocess.run(["heaptrack_print", "-f", data, "--print-peaks", "0", "--print-allocators", "0",
                              "--print-temporary", "0", "--print-flamegraph", stacks,
                              "--flamegraph-cost-type", "peak"],
                             capture_output=True, text=True, timeout=600).stdout
    match = re.search(r"peak heap memory consumption: ([\d.]+)([KMG]?)", summary)
    if not match:
        return None
    peak = float(match.group(1)) * {"": 1 / 1e6, "K": 1 / 1e3, "M": 1, "G": 1e3}[match.group(2)]
    parts = {label: 0 for label, _ in HEAP_SPLIT}
    parts[HEAP_OTHER] = 0
    with open(stacks, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            stack, _, cost = line.rstrip("\n").rpartition(" ")
            if not cost.isdigit():
                continue
            label = next((label for label, words in HEAP_SPLIT if any(w in stack for w in words)), HEAP_OTHER)
            parts[label] += int(cost)
    return peak, {label: size / 1e6 for label, size in parts.items()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build"))
    parser.add_argument("--renderer", choices=["software", "opengl"],
                        help="the app's renderer in the first pair (default: the one it chooses); "
                             "the baseline keeps Qt's default")
    parser.add_argument("--no-heaptrack", action="store_true", help="skip the heaptrack runs")
    args = parser.parse_args()

    if os.environ.get("OSTREL_BENCH_INSIDE") != "1":
        env = dict(os.environ, OSTREL_BENCH_INSIDE="1")
        cmd = ["unshare", "-rn", "bash", "-c", 'ip link set lo up; exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"',
               "_", sys.executable, __file__, "--runs", str(args.runs), "--build", args.build]
        if args.renderer:
            cmd += ["--renderer", args.renderer]
        if args.no_heaptrack:
            cmd += ["--no-heaptrack"]
        sys.exit(subprocess.call(cmd, env=env))

    build = os.path.abspath(args.build)
    app = os.path.join(build, "bench", "app", "bench-app-startup-probe")
    base = os.path.join(build, "bench", "app", "bench-minimal-startup-probe")
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("QT_QUICK_BACKEND", None)
    software_env = dict(env, QT_QUICK_BACKEND="software")
    # name: (command, environment)
    probes = {
        "app": ([app] + (["--renderer", args.renderer] if args.renderer else []), env),
        "baseline": ([base], env),
        "app_software": ([app, "--renderer", "software"], env),
        "baseline_software": ([base], software_env),
    }

    results = {name: [] for name in probes}
    for cmd, probe_env in probes.values():  # warm the file cache
        run_probe(cmd, probe_env)
    for _ in range(args.runs):
        for name, (cmd, probe_env) in probes.items():
            results[name].append(run_probe(cmd, probe_env))

    def med(name, key):
        return statistics.median(r[key] for r in results[name])

    print(f"runs per program: {args.runs} (median), platform: xcb under Xvfb, loopback-only network")
    pairs = (
        (f"as started (app: {results['app'][0]['renderer']}, baseline: Qt's default)", "app", "baseline"),
        ("like for like (both: software renderer)", "app_software", "baseline_software"),
    )
    print(f"{'pair':52} {'figure':18} {'app':>10} {'minimal':>10} {'ratio':>7}")
    for title, app_name, base_name in pairs:
        for key, label, unit in (("first_frame_ms", "first frame", "ms"), ("peak_rss_mb", "peak RSS (1.5 s)", "MB"),
                                 ("late_peak_rss_mb", "peak RSS (4.5 s)", "MB")):
            a, b = med(app_name, key), med(base_name, key)
            print(f"{title:52} {label:18} {a:7.1f} {unit:2} {b:7.1f} {unit:2} {a / b:7.2f}")
    for name in ("app", "app_software"):
        phases = results[name][0]["phases_ms"].keys()
        print(f"{name} phases (median): " + ", ".join(
            f"{p} {statistics.median(r['phases_ms'][p] for r in results[name]):.1f} ms" for p in phases))
    inits = [r["network_init_ms"] for r in results["app"]]
    print(f"network service initialise (no network): median {statistics.median(inits):.1f} ms, max {max(inits):.1f} ms")

    if args.no_heaptrack:
        return
    if not shutil.which("heaptrack") or not shutil.which("heaptrack_print"):
        print("peak heap: heaptrack is not installed (Debian package heaptrack)")
        return
    with tempfile.TemporaryDirectory(dir=build, prefix="bench-heaptrack-") as workdir:
        splits = {name: heap_split(probes[name][0], probes[name][1], workdir, name)
                  for name in ("app_software", "baseline_software")}
    if any(split is None for split in splits.values()):
        print("peak heap: heaptrack gave no result")
        return
    (app_peak, app_parts), (base_peak, base_parts) = splits["app_software"], splits["baseline_software"]
    print(f"peak heap under heaptrack (software renderer, one run each): "
          f"app {app_peak:.1f} MB, minimal {base_peak:.1f} MB, ratio {app_peak / base_peak:.2f}")
    print(f"{'  where it was allocated':52} {'app':>10} {'minimal':>10}")
    for label in sorted(app_parts, key=lambda part: -app_parts[part]):
        print(f"  {label:50} {app_parts[label]:7.1f} MB {base_parts[label]:7.1f} MB")


if __name__ == "__main__":
    main()
