// Benchmarks that time one step of the program in a fresh process of their
// own program each time, so that no run finds what an earlier one left in
// memory: the child times its step alone and writes the milliseconds into a
// file, which the parent reads back and hands to Google Benchmark as the
// run's manual time.
#pragma once

#include "bench/support/median_reporter.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vd::bench {

// The benchmark's own program as an absolute path, from main's first
// argument: what the parent starts again for each fresh process.
std::string ownProgram(const char* argv0);

// In the child: writes `ms` into `file`. False when it cannot.
bool writeElapsed(const QString& file, double ms);

// In the parent: runs `arguments` with `environment` and returns the
// milliseconds the child wrote into `file` (removed first), or -1 when the
// child failed or wrote nothing.
double runTimedChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                     const QString& file);

// The body of such a benchmark: each iteration's time is what `once` returns
// in milliseconds; a negative answer ends the benchmark with `failure`.
void timeEachRun(benchmark::State& state, const std::function<double()>& once, const char* failure);

// Runs the registered benchmarks, `repetitions` runs of each (one in a
// short run) unless the command line gives --benchmark_repetitions, printing
// the load average before and after. `reporter` keeps each benchmark's
// median in milliseconds by its full name, and main's exit code.
void runWithMedians(int argc, char** argv, int repetitions, MedianReporter& reporter);

// Runs `pairs` alternating pairs (one in a short run) of two measurements,
// each returning the milliseconds of one fresh process (negative when it
// failed): `measured` then `reference`, then the other way round, and so on.
// Prints the load average before and after, each side's median and the
// median of the pairs' ratios measured / reference against `target`.
// Returns that median ratio, or -1 when a run failed.
double runAlternatingPairs(const char* label, int pairs, const std::function<double()>& measured,
                           const std::function<double()>& reference, double target);

} // namespace vd::bench
