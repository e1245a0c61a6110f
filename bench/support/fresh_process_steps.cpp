/*
 * Carries a time from a child process to its parent and on to one of two reports. writeElapsed and
 * runTimedChild share a file; timeEachRun passes the milliseconds to Google Benchmark, while
 * runAlternatingPairs compares two measurements without it. runWithMedians runs the registered
 * benchmarks into the caller's reporter.
 */
#include "bench/support/fresh_process_steps.h"

#include "bench/support/child_process.h"
#include "bench/support/median.h"
#include "bench/support/run_size.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace vd::bench {

namespace {

void printLoadAverage(const char* when)
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (file.open(QIODevice::ReadOnly))
        std::printf("Load average %s: %s\n", when, file.readAll().trimmed().constData());
}

} // namespace

std::string ownProgram(const char* argv0)
{
    return QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath().toStdString();
}

bool writeElapsed(const QString& file, double ms)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(QByteArray::number(ms, 'f', 3)) > 0;
}

double runTimedChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                     const QString& file)
{
    // Otherwise a child that ended with 0 without writing would hand back the previous run's time.
    QFile::remove(file);
    if (!runProcess(arguments, environment))
        return -1;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    return in.readAll().trimmed().toDouble();
}

void timeEachRun(benchmark::State& state, const std::function<double()>& once, const char* failure)
{
    for (auto _ : state) {
        const double ms = once();
        if (ms < 0) {
            state.SkipWithError(failure);
            return;
        }
        // Google Benchmark takes seconds, so 250 ms is passed as 0.25; it uses the value when the
        // benchmark is registered with UseManualTime.
        state.SetIterationTime(ms / 1000.0);
    }
}

void runWithMedians(int argc, char** argv, int repetitions, MedianReporter& reporter)
{
    std::vector<char*> arguments(argv, argv + argc);
    // A named string, because `arguments` keeps a pointer into it until the benchmarks are
    // initialised.
    std::string repetitionOption = "--benchmark_repetitions=" + std::to_string(sized(repetitions, 1));
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!given)
        arguments.push_back(repetitionOption.data());
    int count = static_cast<int>(arguments.size());
    initializeBenchmarks(&count, arguments.data());
    printLoadAverage("before");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printLoadAverage("after");
    benchmark::Shutdown();
}

double runAlternatingPairs(const char* label, int pairs, const std::function<double()>& measured,
                           const std::function<double()>& reference, double target)
{
    pairs = sized(pairs, 1);
    printLoadAverage("before");
    std::vector<double> measuredMs, referenceMs, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        double m = 0, r = 0;
        // Swapping the order from pair to pair spreads a drift in the machine's speed over both
        // sides.
        if (pair % 2 == 0) {
            m = measured();
            r = reference();
        } else {
            r = reference();
            m = measured();
        }
        // The reference is the divisor, so 0 is refused for it as well.
        if (m < 0 || r <= 0)
            return -1;
        std::printf("  pair %d: %.1f ms / %.1f ms = %.2f\n", pair + 1, m, r, m / r);
        std::fflush(stdout);
        measuredMs.push_back(m);
        referenceMs.push_back(r);
        ratios.push_back(m / r);
    }
    printLoadAverage("after");
    // Not the ratio of the two medians: pairs of 10/5, 30/10 and 40/40 ms have the ratios 2, 3 and
    // 1, so the result is 2, while the medians 30 and 10 would give 3.
    const double ratio = median(ratios);
    std::printf("%s: medians %.1f ms / %.1f ms; median of the %d pairs' ratios %.2f (target: at most %g)\n", label,
                median(measuredMs), median(referenceMs), pairs, ratio, target);
    return ratio;
}

} // namespace vd::bench
