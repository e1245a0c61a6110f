// vd_screening_bench: the latest value of every screening class of the price
// indicators for 2,000 symbols of ten years each (every 37th weekday a
// placeholder, an information file each), called as screening calls them,
// with the default options of their dialogs. Beside it, from the same run,
// `cat` of the same price and information files to /dev/null. Both run warm.
#include "platform/ui/form_instances.h"
#include "platform/ui/modal_seam.h"
#include "tests/support/chart_test_items.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/indicators/indicator_classes.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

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
    return QString();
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
        indicator_classes::registerIndicatorClasses(chartItems().Factories);
        chartItems().Registry.build(chartItems().Factories);
        for (int p = 1; p <= chartItems().Registry.count(); ++p) {
            const IndicatorEntry& entry = chartItems().Registry.at(p);
            const std::int32_t kind = entry.Handler ? entry.Handler->Operations() : 0;
            if (entry.Handler && (kind == IndicatorKind::ScreeningOnly || kind == IndicatorKind::PricePaneAndScreening))
                m_screening.push_back({entry.Handler.get(), defaultOptions(entry.ShortName)});
        }
    }

    const QStringList& symbols() const { return m_symbols; }
    const QStringList& files() const { return m_files; }
    struct Screening {
        IndicatorHandler* handler;
        QString options;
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

void screenEverySymbol(const Market& m)
{
    for (const QString& symbol : m.symbols()) {
        for (const auto& s : m.screening())
            benchmark::DoNotOptimize(s.handler->Filter(symbol, s.options));
    }
}

void catEveryFile(const Market& m)
{
    QProcess cat;
    cat.setStandardOutputFile(QProcess::nullDevice());
    cat.start(QStringLiteral("cat"), m.files());
    cat.waitForFinished(-1);
}

void BM_ScreenEverySymbol(benchmark::State& state)
{
    Market& m = market();
    screenEverySymbol(m); // warm
    std::int64_t values = 0;
    for (auto _ : state) {
        screenEverySymbol(m);
        values += static_cast<std::int64_t>(m.symbols().size() * m.screening().size());
    }
    state.counters["classes"] = static_cast<double>(m.screening().size());
    state.counters["values"] = benchmark::Counter(static_cast<double>(values), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScreenEverySymbol)->Unit(benchmark::kMillisecond);

void BM_CatEveryFile(benchmark::State& state)
{
    Market& m = market();
    catEveryFile(m); // warm
    for (auto _ : state)
        catEveryFile(m);
}
BENCHMARK(BM_CatEveryFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    chartItems().Registry.release();
    platform::ui::resetFormInstances();
    return 0;
}
