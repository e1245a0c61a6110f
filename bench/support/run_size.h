// How big a benchmark runs. A full run measures at the sizes its targets
// speak of. With VD_BENCH_SHORT set (to anything but "" or "0") every
// benchmark program runs once at a few items, with one pair where it runs
// alternating pairs, so that the test suite sees each one work to its end
// in seconds; its figures then claim nothing and no target is judged.
#pragma once

namespace vd::bench {

// True when VD_BENCH_SHORT asks for the short run.
bool shortRun();

// `full` in a full run, `few` in a short one.
int sized(int full, int few);

// The whole number that follows `option` on the command line ("--pairs 7"),
// or `fallback` where it is not given.
int optionValue(int argc, char* argv[], const char* option, int fallback);

// benchmark::Initialize, which in a short run lets each benchmark that
// chooses its own number of iterations stop after a few (a command line's
// --benchmark_min_time still decides).
void initializeBenchmarks(int* argc, char** argv);

} // namespace vd::bench
