// Running a tool in a process of its own, as benchmarks that time a program
// against a reference tool do: the wall time is that of the whole process.
#pragma once

#include <string>
#include <vector>

namespace vd::bench {

// What a finished process used.
struct ProcessUse {
    double userMs = 0;      // CPU time in user mode
    double systemMs = 0;    // CPU time in system mode
    double minorFaults = 0; // page faults served without the disk
    double peakMb = 0;      // largest resident memory
};

// The benchmark's own environment, "NAME=value" each.
std::vector<std::string> currentEnvironment();

// Runs the program (looked up on the path) with `environment` in the current
// folder, its standard output thrown away, and waits for its end; `use`
// receives what it used. True when it ended normally with exit code 0.
bool runProcess(const std::vector<std::string>& arguments, std::vector<std::string> environment,
                ProcessUse* use = nullptr);

} // namespace vd::bench
