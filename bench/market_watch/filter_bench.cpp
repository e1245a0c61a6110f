// vd_filter_bench: Filter_WatchList on "ALL" of a market of 2,000 symbols of
// ten years of weekdays each (every 37th weekday a placeholder, an
// information file each), with 20 conditions that every symbol passes:
// averages and oscillators of several durations, latest-price and company
// values and one second-indicator operand. The market list is built afresh
// in every run. Beside it, in the same run, `cat` of the same price and
// information files to /dev/null. Both run warm; the ratio of the medians is
// printed at the end.
//
// An oscillator condition whose class gives no value yet is replaced by a
// further price-indicator condition; the counter "oscillators" says how many
// oscillator conditions ran.
#include "bench/support/market_bench.h"
#include "tests/support/chart_test_items.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/modMarketWatch_screening.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <vector>


namespace {

using namespace vd;

const QDate kToday(2010, 6, 30);
constexpr int kTenYears = 2600;
constexpr int kSymbols = 2000;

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

class Market {
public:
    Market()
    {
        vd::bench::setUpMarket(m_folder.path(), kToday);
        chart_test_items::writeScreeningMarket(kSymbols, kTenYears, kToday, m_files);
        chooseConditions();
    }

    const QStringList& files() const { return m_files; }
    int oscillators() const { return m_oscillators; }

    // Sets the filter list to the 20 conditions, none applied.
    void setConditions() const
    {
        modMarketWatch::Filter_CLEAR();
        for (const Condition& c : m_conditions)
            modMarketWatch::Filter_ADD(QString::fromLatin1(c.operand1), QString::fromLatin1(c.op),
                                       QString::fromLatin1(c.operand2));
    }

private:
    // An oscillator condition stays when its class gives the first symbol a value.
    void chooseConditions()
    {
        modMarketWatch::RegistryIndicators registry;
        for (std::size_t i = 0; i < std::size(kOscillators); ++i) {
            const auto parts = modMarketWatch::splitOperand(QString::fromLatin1(kOscillators[i].operand1));
            const auto filter = registry.filterOf(parts->shortName);
            const bool gives = filter && modMarketWatch::numericOperand(filter(QStringLiteral("S0000"), parts->options));
            m_conditions.push_back(gives ? kOscillators[i] : kStandIns[i]);
            m_oscillators += gives ? 1 : 0;
        }
        for (const Condition& c : kOthers)
            m_conditions.push_back(c);
    }

    QTemporaryDir m_folder;
    QStringList m_files;
    std::vector<Condition> m_conditions;
    int m_oscillators = 0;
};

Market& market()
{
    static Market instance;
    return instance;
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

// One run of the program's screening, the market list built afresh.
int screenAll(const Market& m)
{
    m.setConditions();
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
    return messages == 0 ? kept : -messages;
}

void BM_FilterWatchList(benchmark::State& state)
{
    Market& m = market();
    const int kept = screenAll(m); // warm
    if (kept != kSymbols) {
        state.SkipWithError("not every symbol passed the conditions");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(screenAll(m));
    state.counters["symbols"] = kept;
    state.counters["conditions"] = static_cast<double>(marketWatch().filterList.size() - 1);
    state.counters["oscillators"] = m.oscillators();
}
BENCHMARK(BM_FilterWatchList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return vd::bench::runBesideCat(argc, argv, "Filter_WatchList / cat",
                                   "BM_FilterWatchList/iterations:1/repeats:5/real_time_median",
                                   []() -> const QStringList& { return market().files(); });
}
