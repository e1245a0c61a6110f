// A console reporter that also keeps the median real time of each repeated
// benchmark, for the ratios a benchmark prints at its end, and whether every
// benchmark ran to its end, for the program's exit code.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vd::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            ran = true;
            failed = failed || run.error_occurred;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    // Median real time by the benchmark's full name, in the benchmarks' unit.
    std::map<std::string, double> milliseconds;

    // main's exit code: 1 when a benchmark failed or none ran.
    int exitCode() const
    {
        if (failed || !ran)
            std::fprintf(stderr, "%s\n", failed ? "a benchmark failed" : "no benchmark ran");
        return failed || !ran ? 1 : 0;
    }

    // Prints "<label> (medians): <ratio> (target: at most <target>)" of two
    // benchmarks' medians, when both ran, and returns the ratio (0 when not).
    double printRatio(const char* label, const std::string& measured, const std::string& reference, double target)
    {
        const double numerator = milliseconds[measured], denominator = milliseconds[reference];
        if (numerator <= 0 || denominator <= 0)
            return 0;
        std::printf("%s (medians): %.2f (target: at most %g)\n", label, numerator / denominator, target);
        return numerator / denominator;
    }

private:
    bool ran = false;
    bool failed = false;
};

} // namespace vd::bench
