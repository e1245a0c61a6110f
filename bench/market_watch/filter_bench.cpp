// vd_filter_bench: Filter_WatchList on "ALL" of a market of 2,000 symbols of
// ten years of weekdays each (every 37th weekday a placeholder, an
// information file each), with 20 conditions that every symbol passes:
// averages and oscillators of several durations, latest-price and company
// values and one second-indicator operand; the market list is built afresh.
// Against `cat` of the same price and information files, in alternating
// fresh-process pairs.
//
// An oscillator condition whose class gives no value for the first symbol
// is replaced by a further price-indicator condition.
#include "bench/support/market_bench.h"
#include "bench/support/paired_runs.h"
#include "bench/support/run_size.h"
#include "tests/support/chart_items/chart_test_items.h"
#include "vd/core/core_context.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch_forms/modMarketWatch_screening.h"

#include <QCoreApplication>
#include <QFile>

#include <vector>

namespace {

using namespace vd;

const QDate kToday(2010, 6, 30);
const int kTenYears = vd::bench::sized(2600, 400);
const int kSymbols = vd::bench::sized(2000, 20);

struct Condition {
    const char* operand1;
    const char* op;
    const char* operand2;
};

// Oscillators of several durations; each has a price-indicator stand-in.
const Condition kOscillators[] = {
    {"Rate of Change (12 days)", ">", "0"},
    {"Rate of Change (50 days)", ">", "0"},
    {"Stand. Dev. (21 days.)", ">=", "0"},
    {"Stand. Dev. (100 days.)", ">=", "0"},
    {"RSI (14 days. Extremes, 30 & 70)", ">=", "0"},
    {"Momentum (10 days)", ">", "-1000000"},
    {"Momentum (30 days)", ">", "-1000000"},
};
const Condition kStandIns[] = {
    {"MA (10 days)", ">", "0"},
    {"MA (100 days)", ">", "0"},
    {"MA [Linear] (10 days)", ">", "0"},
    {"MA [Linear] (100 days)", ">", "0"},
    {"MA [Exponential] (50 days. Alpha factor, 0.05)", ">", "0"},
    {"Typical Price ()", ">", "0"},
    {"Weighted Close ()", ">", "0"},
};
const Condition kOthers[] = {
    {"MA (21 days)", ">", "0"},
    {"MA (50 days)", ">", "0"},
    {"MA (200 days)", ">", "0"},
    {"MA [Linear] (30 days)", ">", "0"},
    {"MA [Exponential] (21 days. Alpha factor, 0.1)", ">", "0"},
    {"Price ()", ">", "0"},
    {"Open ()", ">", "0"},
    {"Volume ()", ">=", "0"},
    {"Change ()", ">", "-1000000"},
    {"EPS ()", ">", "0"},
    {"Franked Percent [%] ()", ">=", "0"},
    {"Median Price ()", ">", "0"},
    {"High ()", ">=", "Low ()"},
};

std::vector<Condition> chooseConditions()
{
    std::vector<Condition> conditions;
    modMarketWatch::RegistryIndicators registry;
    for (std::size_t i = 0; i < std::size(kOscillators); ++i) {
        const auto parts = modMarketWatch::splitOperand(QString::fromLatin1(kOscillators[i].operand1));
        const auto filter = registry.filterOf(parts->shortName);
        const bool gives = filter && modMarketWatch::numericOperand(filter(QStringLiteral("S0000"), parts->options));
        conditions.push_back(gives ? kOscillators[i] : kStandIns[i]);
    }
    for (const Condition& c : kOthers)
        conditions.push_back(c);
    return conditions;
}

class Quiet : public modMarketWatch::ScreeningProgress, public modMarketWatch::ListBuildProgress {
public:
    void show() override {}
    void Files_Complete(std::int32_t, std::int32_t) override {}
    void Percentage_Complete(std::int32_t, std::int32_t) override {}
    void step(std::int16_t, std::int16_t) override {}
    void passMessageLoop() override { QCoreApplication::processEvents(); }
    void unload() override {}
};

// One run of the program's screening, the market list built afresh; every
// symbol must pass.
void screenAll(const std::vector<Condition>& conditions)
{
    modMarketWatch::Filter_CLEAR();
    for (const Condition& c : conditions)
        modMarketWatch::Filter_ADD(QString::fromLatin1(c.operand1), QString::fromLatin1(c.op),
                                   QString::fromLatin1(c.operand2));
    marketWatch().lastFilteredWatchList.clear();
    Quiet quiet;
    modMarketWatch::RegistryIndicators registry;
    int messages = 0;
    const modMarketWatch::ScreeningServices services{registry, quiet, quiet, [] {},
                                                     [&messages](const QString&) { ++messages; }};
    modMarketWatch::Filter_WatchList(QStringLiteral("ALL"), services);
    int kept = 0;
    for (const MarketListEntry& entry : marketWatch().marketList)
        kept += entry.Excluded == 0 ? 1 : 0;
    if (messages != 0 || kept != kSymbols)
        std::abort();
}

std::vector<vd::bench::PairedMeasure> open(const QString& folder)
{
    vd::bench::setUpMarket(folder, kToday);
    std::vector<std::string> cat{"cat"};
    for (int s = 0; s < kSymbols; ++s) {
        const QString symbol = QStringLiteral("S%1").arg(s, 4, 10, QLatin1Char('0'));
        cat.push_back(QFile::encodeName(core().PriceDataPath + "_" + symbol + ".vdd").toStdString());
        cat.push_back(QFile::encodeName(core().InfoPath + "_" + symbol + ".vdi").toStdString());
    }
    return {{"Filter_WatchList of 20 conditions / cat", 0.3,
             [conditions = chooseConditions()] { screenAll(conditions); }, cat}};
}

void prepare(const QString& folder)
{
    vd::bench::setUpMarket(folder, kToday);
    QStringList files;
    chart_test_items::writeScreeningMarket(kSymbols, kTenYears, kToday, files);
}

} // namespace

int main(int argc, char** argv) { return vd::bench::pairedMain(argc, argv, {prepare, open}); }
