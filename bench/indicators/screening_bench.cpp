// vd_screening_bench: the latest value of every screening class of the price
// indicators and the oscillators for 2,000 symbols of ten years each (every
// 37th weekday a placeholder, an information file each), called as
// screening calls them, with the default options of their dialogs and a
// charting period of 300 weekdays. Beside it, from the same run, `cat` of
// the same price and information files to /dev/null. Both run warm. The
// price indicators and the oscillators are also measured on their own, and
// each value alone over every symbol; the end prints each one's ratio to
// `cat` and the worst.
#include "platform/ui/form_instances.h"
#include "platform/ui/modal_seam.h"
#include "bench/support/median_reporter.h"
#include "bench/support/run_tool.h"
#include "tests/support/chart_test_items.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/charting/charting_context.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/indicators/indicator_classes.h"
#include "vd/oscillators/oscillator_classes.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace {

using namespace vd;

const QDate kToday(2010, 6, 30);
constexpr int kTenYears = 2600;
constexpr int kSymbols = 2000;

// The options each class's dialog gives by default; "" for classes without one.
QString defaultOptions(const QString& shortName)
{
    if (shortName == QLatin1String("MA") || shortName == QLatin1String("MA [Linear]"))
        return QStringLiteral("21 days");
    if (shortName == QLatin1String("MA [Exponential]"))
        return QStringLiteral("21 days. Alpha factor, 0.1");
    static const std::map<QString, QString> oscillators{
        {QStringLiteral("Momentum"), QStringLiteral("21 days")},
        {QStringLiteral("Rate of Change"), QStringLiteral("21 days")},
        {QStringLiteral("RSI"), QStringLiteral("14 days. Extremes, 30 & 70")},
        {QStringLiteral("Price Oscillator"), QStringLiteral("Short Term MA, 9 days. Long Term MA, 21 days.")},
        {QStringLiteral("Trend Deviation"), QStringLiteral("21 days.")},
        {QStringLiteral("Stand. Dev."), QStringLiteral("21 days.")},
        {QStringLiteral("MACD"),
         QStringLiteral("Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0.10")},
        {QStringLiteral("Avg. True Range"), QStringLiteral("14 days")},
        {QStringLiteral("Williams %R"), QStringLiteral("14 days. Extremes, -80 & -20")},
    };
    const auto it = oscillators.find(shortName);
    return it == oscillators.end() ? QString() : it->second;
}

class Market {
public:
    Market()
    {
        core().PriceDataPath = m_folder.path() + QStringLiteral("/Prices/");
        core().InfoPath = m_folder.path() + QStringLiteral("/Info/");
        pinClock(toOleDate(kToday));
        platform::ui::modalSeam().setScriptActive(true);
        m_symbols = chart_test_items::writeScreeningMarket(kSymbols, kTenYears, kToday, m_files);
        charting().ChartPointCount = 300;
        indicator_classes::registerIndicatorClasses(chartItems().Factories);
        oscillator_classes::registerOscillatorClasses(chartItems().Factories);
        chartItems().Registry.build(chartItems().Factories);
        for (int p = 1; p <= chartItems().Registry.count(); ++p) {
            const IndicatorEntry& entry = chartItems().Registry.at(p);
            const std::int32_t kind = entry.Handler ? entry.Handler->Operations() : 0;
            if (entry.Handler && (kind == IndicatorKind::ScreeningOnly || kind == IndicatorKind::PricePaneAndScreening ||
                                  kind == IndicatorKind::OscillatorAndScreening))
                m_screening.push_back({entry.Handler.get(), defaultOptions(entry.ShortName),
                                       kind == IndicatorKind::OscillatorAndScreening, entry.ShortName});
        }
    }

    const QStringList& symbols() const { return m_symbols; }
    const QStringList& files() const { return m_files; }
    struct Screening {
        IndicatorHandler* handler;
        QString options;
        bool oscillator;
        QString shortName;
    };
    const std::vector<Screening>& screening() const { return m_screening; }

private:
    QTemporaryDir m_folder;
    QStringList m_symbols;
    QStringList m_files;
    std::vector<Screening> m_screening;
};

Market& market()
{
    static Market instance;
    return instance;
}

enum class Classes { All, PriceIndicators, Oscillators };

bool measured(const Market::Screening& s, Classes classes)
{
    return classes == Classes::All || s.oscillator == (classes == Classes::Oscillators);
}

std::size_t screenEverySymbol(const Market& m, Classes classes)
{
    std::size_t values = 0;
    for (const QString& symbol : m.symbols()) {
        for (const auto& s : m.screening()) {
            if (!measured(s, classes))
                continue;
            benchmark::DoNotOptimize(s.handler->Filter(symbol, s.options));
            ++values;
        }
    }
    return values;
}

void catEveryFile(const Market& m) { vd::bench::catFiles(m.files()); }

void screen(benchmark::State& state, Classes classes)
{
    Market& m = market();
    screenEverySymbol(m, classes); // warm
    std::int64_t values = 0;
    for (auto _ : state)
        values += static_cast<std::int64_t>(screenEverySymbol(m, classes));
    state.counters["classes"] = static_cast<double>(
        std::count_if(m.screening().begin(), m.screening().end(), [&](const auto& s) { return measured(s, classes); }));
    state.counters["values"] = benchmark::Counter(static_cast<double>(values), benchmark::Counter::kAvgIterations);
}

// Once over the market, timed by the clock: `cat` runs in a child process.
template <typename Benchmark>
void onceEach(Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
}

void BM_ScreenEverySymbol(benchmark::State& state) { screen(state, Classes::All); }
BENCHMARK(BM_ScreenEverySymbol)->Apply(onceEach);

void BM_ScreenEverySymbolPriceIndicators(benchmark::State& state) { screen(state, Classes::PriceIndicators); }
BENCHMARK(BM_ScreenEverySymbolPriceIndicators)->Apply(onceEach);

void BM_ScreenEverySymbolOscillators(benchmark::State& state) { screen(state, Classes::Oscillators); }
BENCHMARK(BM_ScreenEverySymbolOscillators)->Apply(onceEach);

// One value over every symbol.
void screenOneValue(benchmark::State& state, const Market::Screening& s)
{
    const Market& m = market();
    for (const QString& symbol : m.symbols()) // warm
        benchmark::DoNotOptimize(s.handler->Filter(symbol, s.options));
    for (auto _ : state)
        for (const QString& symbol : m.symbols())
            benchmark::DoNotOptimize(s.handler->Filter(symbol, s.options));
}

std::string oneValueName(const Market::Screening& s) { return "BM_ScreenOneValue/" + s.shortName.toStdString(); }

void registerOneValueBenchmarks()
{
    for (const auto& s : market().screening())
        onceEach(benchmark::RegisterBenchmark(oneValueName(s).c_str(), screenOneValue, s));
}

void BM_CatEveryFile(benchmark::State& state)
{
    Market& m = market();
    catEveryFile(m); // warm
    for (auto _ : state)
        catEveryFile(m);
}
BENCHMARK(BM_CatEveryFile)->Apply(onceEach);

std::string medianName(const std::string& benchmark) { return benchmark + "/iterations:1/repeats:3/real_time_median"; }

// Each value's ratio to `cat`, then the worst and that of every value together.
void printRatios(vd::bench::MedianReporter& reporter)
{
    const std::string cat = medianName("BM_CatEveryFile");
    double worst = 0;
    for (const auto& s : market().screening()) {
        const std::string label = s.shortName.toStdString() + " / cat";
        worst = std::max(worst, reporter.printRatio(label.c_str(), medianName(oneValueName(s)), cat, 3));
    }
    if (worst > 0)
        std::printf("Worst single value / cat (medians): %.2f (target: at most 3)\n", worst);
    reporter.printRatio("Every value / cat", medianName("BM_ScreenEverySymbol"), cat, 3);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerOneValueBenchmarks();
    vd::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    chartItems().Registry.release();
    platform::ui::resetFormInstances();
    return 0;
}
