#!/usr/bin/env python3
"""Runs the zip benchmark and compares the engine with Info-ZIP.

Usage: compare_with_infozip.py <path of arkbel_bench> [benchmark options...]

Prints, per level, the median times of backup and restore and the archive
sizes, with the ratios against the targets: at most 1.1 times Info-ZIP's time
and archives at most 3 % larger. Exits with 1 when a target is missed.
"""
import json
import subprocess
import sys
import tempfile

TIME_TARGET = 1.10
SIZE_TARGET = 1.03


def medians(results):
    """{(benchmark, level): (milliseconds, bytes)} from the median aggregates."""
    found = {}
    for run in results["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        name, level = run["run_name"].split("/")[:2]
        found[(name, level.split(":")[1])] = (run["real_time"], run["bytes"])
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
            ("backup time, ms", "BM_Backup_InfoZip", "BM_Backup_Arkbel", 0, TIME_TARGET),
            ("archive size, bytes", "BM_Backup_InfoZip", "BM_Backup_Arkbel", 1, SIZE_TARGET),
            ("restore time, ms", "BM_Restore_Unzip", "BM_Restore_Arkbel", 0, TIME_TARGET),
        ]
        print(f"level {level}")
        for label, reference, ours, field, target in rows:
            theirs = results[(reference, level)][field]
            mine = results[(ours, level)][field]
            ratio = mine / theirs
            ok = ratio <= target
            missed |= not ok
            print(f"  {label:22}{theirs:12.0f}{mine:12.0f}{ratio:8.3f}  <= {target:.2f} {'ok' if ok else 'MISSED'}")
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
