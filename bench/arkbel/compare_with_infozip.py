#!/usr/bin/env python3
"""Runs the zip benchmark and compares the engine with Info-ZIP.

Usage: compare_with_infozip.py <path of arkbel_bench> [benchmark options...]

Every measurement is a fresh process of each tool. Prints, per level, the
median wall times of backup and restore and the archive sizes, with the
ratios against the targets: at most 1.1 times Info-ZIP's time and archives at
most 3 % larger; beside them what the processes used (CPU time in system
mode, minor page faults, peak memory). Exits with 1 when a target is missed.
"""
import json
import subprocess
import sys
import tempfile

TIME_TARGET = 1.10
SIZE_TARGET = 1.03


def medians(results):
    """{(benchmark, tool, level): counters and real_time} from the median aggregates."""
    found = {}
    for run in results["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        benchmark, tool, level = run["run_name"].split("/")[:3]
        found[(benchmark, tool, level.split(":")[1])] = run
    return found


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([sys.argv[1], "--benchmark_out=" + out.name, "--benchmark_out_format=json",
                        *sys.argv[2:]], check=True, stdout=subprocess.DEVNULL)
        results = medians(json.load(open(out.name)))

    missed = False
    print(f"{'':24}{'Info-ZIP':>12}{'Arkbel':>12}{'ratio':>8}  target")
    for level in ("1", "6"):
        rows = [
            ("backup time, ms", "BM_Backup", "real_time", TIME_TARGET),
            ("archive size, bytes", "BM_Backup", "bytes", SIZE_TARGET),
            ("restore time, ms", "BM_Restore", "real_time", TIME_TARGET),
        ]
        print(f"level {level}")
        for label, benchmark, field, target in rows:
            theirs = results[(benchmark, "InfoZip", level)][field]
            mine = results[(benchmark, "Arkbel", level)][field]
            ratio = mine / theirs
            ok = ratio <= target
            missed |= not ok
            print(f"  {label:22}{theirs:12.0f}{mine:12.0f}{ratio:8.3f}  <= {target:.2f} {'ok' if ok else 'MISSED'}")
        for benchmark in ("BM_Backup", "BM_Restore"):
            for tool in ("InfoZip", "Arkbel"):
                run = results[(benchmark, tool, level)]
                print(f"  {benchmark[3:].lower()} {tool:8} system {run['sys_ms']:7.0f} ms, "
                      f"{run['faults']:8.0f} page faults, peak {run['peak_mb']:6.1f} MB")
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
