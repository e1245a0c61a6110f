#!/usr/bin/env python3
"""Runs the zip benchmark and compares the engine with Info-ZIP.

Usage: compare_with_infozip.py <path of arkbel_bench> [benchmark options...]

Every measurement is a fresh process of each tool; the figures are medians of
wall time. Prints, per level:
- the engine on one worker against zip and unzip: at most 1.1 times their
  time, archives at most 3 % larger;
- the engine on 1, 2 and 4 workers and on all cores, as speed-ups over zip and
  unzip: on all cores a backup at least 3 times (level 6) or 2 times (level 1)
  as fast as zip, a restore at least 2 times as fast as unzip;
- the program's own restore end to end (every entry staged, then moved into
  place, through the object layer) on the same workers, as speed-ups over
  unzip: on all cores at least 2 times as fast;
- whether the archives made with every number of workers are byte-identical,
  and the peak memory of the backups (at most 1 GB);
beside them what the processes used (CPU time in system mode, minor page
faults). Exits with 1 when a target is missed, except in a short run
(VD_BENCH_SHORT set, as the test suite runs it: a small tree, whose figures
claim nothing), which only has to run to its end.
"""
import filecmp
import json
import os
import subprocess
import sys
import tempfile

TIME_TARGET = 1.10
SIZE_TARGET = 1.03
SPEEDUP_TARGETS = {("BM_Backup", "6"): 3.0, ("BM_Backup", "1"): 2.0, ("BM_Restore", "1"): 2.0,
                   ("BM_Restore", "6"): 2.0}
PROGRAM_RESTORE_TARGET = 2.0
PEAK_TARGET_MB = 1024
WORKERS = ("1", "2", "4", "0")


def medians(results):
    """{(benchmark, tool, level, workers): run} from the median aggregates; workers None for Info-ZIP."""
    found = {}
    for run in results["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        parts = run["run_name"].split("/")
        arguments = dict(part.split(":") for part in parts[2:] if part.startswith(("level:", "workers:")))
        found[(parts[0], parts[1], arguments["level"], arguments.get("workers"))] = run
    return found


def short_run():
    return os.environ.get("VD_BENCH_SHORT", "") not in ("", "0")


def verdict(ok):
    return "ok" if ok else "MISSED"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    # The tree and the archives go with the run, unless ARKBEL_BENCH_DIR
    # names a folder to keep them in.
    with tempfile.TemporaryDirectory(prefix="arkbel-bench-") as scratch:
        return compare(os.environ.get("ARKBEL_BENCH_DIR") or scratch)


def compare(folder):
    """Runs the benchmark with its tree in the folder and prints the
    comparison; returns the exit code."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([sys.argv[1], "--benchmark_out=" + out.name, "--benchmark_out_format=json",
                        *sys.argv[2:]], check=True, stdout=subprocess.DEVNULL,
                       env={**os.environ, "ARKBEL_BENCH_DIR": folder})
        results = medians(json.load(open(out.name)))
        context = json.load(open(out.name))["context"]

    print(f"{context.get('num_cpus')} cores, load average {context.get('load_avg')}")
    missed = False
    for level in ("1", "6"):
        print(f"level {level}: one worker against Info-ZIP")
        print(f"  {'':22}{'Info-ZIP':>12}{'Arkbel':>12}{'ratio':>8}  target")
        for label, benchmark, field, target in (("backup time, ms", "BM_Backup", "real_time", TIME_TARGET),
                                                ("archive size, bytes", "BM_Backup", "bytes", SIZE_TARGET),
                                                ("restore time, ms", "BM_Restore", "real_time", TIME_TARGET)):
            theirs = results[(benchmark, "InfoZip", level, None)][field]
            mine = results[(benchmark, "Arkbel", level, "1")][field]
            ok = mine / theirs <= target
            missed |= not ok
            print(f"  {label:22}{theirs:12.0f}{mine:12.0f}{mine / theirs:8.3f}  <= {target:.2f} {verdict(ok)}")

        print(f"level {level}: speed-up over Info-ZIP by workers (wall ms in brackets)")
        for benchmark, tool, label, target in (
                ("BM_Backup", "Arkbel", "backup", SPEEDUP_TARGETS[("BM_Backup", level)]),
                ("BM_Restore", "Arkbel", "restore", SPEEDUP_TARGETS[("BM_Restore", level)]),
                ("BM_Restore", "Program", "program restore, staged, end to end", PROGRAM_RESTORE_TARGET)):
            reference = results[(benchmark, "InfoZip", level, None)]
            cells = []
            for workers in WORKERS:
                run = results[(benchmark, tool, level, workers)]
                cells.append(f"{'all' if workers == '0' else workers}: "
                             f"{reference['real_time'] / run['real_time']:.2f}x ({run['real_time']:.0f})")
            speedup = reference["real_time"] / results[(benchmark, tool, level, "0")]["real_time"]
            missed |= speedup < target
            print(f"  {label:8} Info-ZIP {reference['real_time']:.0f} ms; " + ", ".join(cells)
                  + f"; all cores >= {target:.0f}x {verdict(speedup >= target)}")

        archives = [os.path.join(folder, f"arkbel-{level}-workers-{w}.zip") for w in WORKERS]
        identical = all(filecmp.cmp(archives[0], other, shallow=False) for other in archives[1:])
        peak = max(results[("BM_Backup", "Arkbel", level, w)]["peak_mb"] for w in WORKERS)
        missed |= not identical or peak > PEAK_TARGET_MB
        print(f"  archives of 1, 2, 4 and all workers byte-identical: {verdict(identical)}; "
              f"peak memory of the backups {peak:.0f} MB <= {PEAK_TARGET_MB} {verdict(peak <= PEAK_TARGET_MB)}")
        for benchmark in ("BM_Backup", "BM_Restore"):
            for tool, workers in (("InfoZip", None), ("Arkbel", "1"), ("Arkbel", "0"), ("Program", "0")):
                if (benchmark, tool, level, workers) not in results:
                    continue
                run = results[(benchmark, tool, level, workers)]
                name = tool if workers is None else f"{tool}/{'all' if workers == '0' else workers}"
                print(f"  {benchmark[3:].lower():8}{name:11} system {run['sys_ms']:6.0f} ms, "
                      f"{run['faults']:7.0f} page faults, peak {run['peak_mb']:6.1f} MB")
    if short_run():
        print("short run: the targets are not judged")
        return 0
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
