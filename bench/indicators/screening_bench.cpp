// vd_screening_bench: the latest value of every screening class of the price
// indicators and the oscillators for 2,000 symbols of ten years each (every
// 37th weekday a placeholder, an information file each), called as
// the screening run calls them (the symbol's files held open for all its
// values), with the default options of their dialogs and a
// charting period of 300 weekdays; and the accumulation/distribution line
// and the average true range alone. Each against `cat` of the same price
// and information files, in alternating fresh-process pairs.
#include "bench/support/market_bench.h"
#include "bench/support/paired_runs.h"
#include "bench/support/run_size.h"
#include "tests/support/chart_items/chart_test_items.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/charting/charting_context.h"
#include "vd/core/core_context.h"
#include "vd/market_data/modStockData.h"

#include <QFile>

#include <map>

namespace {

using namespace vd;

const QDate kToday(2010, 6, 30);
const int kTenYears = vd::bench::sized(2600, 400);
const int kSymbols = vd::bench::sized(2000, 20);

// The options each class's dialog gives by default; "" for classes without one.
QString defaultOptions(const QString& shortName)
{
    static const std::map<QString, QString> options{
        {QStringLiteral("MA"), QStringLiteral("21 days")},
        {QStringLiteral("MA [Linear]"), QStringLiteral("21 days")},
        {QStringLiteral("MA [Exponential]"), QStringLiteral("21 days. Alpha factor, 0.1")},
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
    const auto it = options.find(shortName);
    return it == options.end() ? QString() : it->second;
}

struct Screening {
    IndicatorHandler* handler;
    QString options;
    QString shortName;
};

QString symbolName(int s) { return QStringLiteral("S%1").arg(s, 4, 10, QLatin1Char('0')); }

// The screening classes of the registered price indicators and oscillators.
std::vector<Screening> screeningClasses()
{
    std::vector<Screening> classes;
    for (int p = 1; p <= chartItems().Registry.count(); ++p) {
        const IndicatorEntry& entry = chartItems().Registry.at(p);
        const std::int32_t kind = entry.Handler ? entry.Handler->Operations() : 0;
        if (kind == IndicatorKind::ScreeningOnly || kind == IndicatorKind::PricePaneAndScreening ||
            kind == IndicatorKind::OscillatorAndScreening)
            classes.push_back({entry.Handler.get(), defaultOptions(entry.ShortName), entry.ShortName});
    }
    return classes;
}

// Every symbol's values of the classes `wanted` accepts, the symbol's files
// held open for its values as the screening run holds them.
template <typename Wanted>
std::function<void()> screenEverySymbol(std::vector<Screening> classes, Wanted wanted)
{
    return [classes = std::move(classes), wanted] {
        for (int s = 0; s < kSymbols; ++s) {
            const QString symbol = symbolName(s);
            const modStockData::HeldSymbolFiles files(symbol);
            for (const Screening& c : classes)
                if (wanted(c))
                    c.handler->Filter(symbol, c.options);
        }
    };
}

std::vector<vd::bench::PairedMeasure> open(const QString& folder)
{
    vd::bench::setUpMarket(folder, kToday);
    charting().ChartPointCount = 300;
    std::vector<std::string> cat{"cat"};
    for (int s = 0; s < kSymbols; ++s) {
        cat.push_back(QFile::encodeName(core().PriceDataPath + "_" + symbolName(s) + ".vdd").toStdString());
        cat.push_back(QFile::encodeName(core().InfoPath + "_" + symbolName(s) + ".vdi").toStdString());
    }
    const std::vector<Screening> classes = screeningClasses();
    const auto only = [](const char* name) { return [name](const Screening& c) { return c.shortName == name; }; };
    return {
        {"Every screening value / cat", 1.0, screenEverySymbol(classes, [](const Screening&) { return true; }), cat},
        {"Acc/Dist Line / cat", 1.0, screenEverySymbol(classes, only("Acc/Dist Line")), cat},
        {"Avg. True Range / cat", 1.0, screenEverySymbol(classes, only("Avg. True Range")), cat},
    };
}

void prepare(const QString& folder)
{
    vd::bench::setUpMarket(folder, kToday);
    QStringList files;
    chart_test_items::writeScreeningMarket(kSymbols, kTenYears, kToday, files);
}

} // namespace

int main(int argc, char** argv) { return vd::bench::pairedMain(argc, argv, {prepare, open}); }
