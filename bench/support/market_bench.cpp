/*
 * Prepares the program's shared state for benchmarks over many files and runs them next to a plain
 * read of those files. setUpMarket sets folders, clock and chart item classes; runBesideCat
 * registers the reading benchmark, runs everything through a MedianReporter and lets go of the
 * shared objects at the end.
 */
#include "bench/support/market_bench.h"

#include "bench/support/median_reporter.h"
#include "bench/support/run_size.h"
#include "bench/support/run_tool.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/modal_seam.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/indicators/indicator_classes.h"
#include "vd/oscillators/oscillator_classes.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include <utility>

namespace vd::bench {

void setUpMarket(const QString& folder, QDate today)
{
    // The program writes only inside its installation: the scratch folder
    // stands for one.
    setInstallationFolder(folder);
    core().PriceDataPath = folder + QStringLiteral("/Prices/");
    core().InfoPath = folder + QStringLiteral("/Info/");
    QDir().mkpath(core().InfoPath);
    pinClock(toOleDate(today));
    platform::ui::modalSeam().setScriptActive(true);
    indicator_classes::registerIndicatorClasses(chartItems().Factories);
    oscillator_classes::registerOscillatorClasses(chartItems().Factories);
    // The registry is built from Factories, so both registrations come first.
    chartItems().Registry.build(chartItems().Factories);
}

int runBesideCat(int argc, char** argv, const char* label, const std::string& measured,
                 std::function<const QStringList&()> files)
{
    // A platform chosen by the caller is kept; the default has to be set before `app` is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initializeBenchmarks(&argc, argv);
    benchmark::RegisterBenchmark("BM_CatEveryFile",
                                 [files = std::move(files)](benchmark::State& state) {
                                     // The list is asked for when the benchmark runs, so it need
                                     // not exist yet at registration.
                                     catFiles(files()); // warm
                                     for (auto _ : state)
                                         catFiles(files());
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(5);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The name repeats the iterations, repetitions and real-time setting registered above. If one
    // changes there alone, printRatio finds no median and prints nothing.
    reporter.printRatio(label, measured, "BM_CatEveryFile/iterations:1/repeats:5/real_time_median", 3);
    // Done while `app` is still alive.
    chartItems().Registry.release();
    platform::ui::resetFormInstances();
    return reporter.exitCode();
}

} // namespace vd::bench
