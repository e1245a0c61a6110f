// A console reporter that also keeps the median real time of each repeated
// benchmark, for the ratios a benchmark prints at its end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vd::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    // Median real time by the benchmark's full name, in the benchmarks' unit.
    std::map<std::string, double> milliseconds;
};

} // namespace vd::bench
