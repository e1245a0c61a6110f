// vd_alerts_bench: ALERTS_CheckAll over a market of 2,000 symbols of ten
// years of weekdays each (every 37th weekday a placeholder), each with an
// information file of three conditions that do not hold (the price, a
// moving average, an oscillator), so that every condition is evaluated; in
// one symbol of ten the first condition holds and ends its check. The
// progress window is shown offscreen. Beside it, in the same run, `cat` of
// the same price and information files to /dev/null. Both run warm; the
// ratio of the medians is printed at the end.
//
// When the oscillator class gives no value yet, its condition is replaced by
// a further moving average; the counter "oscillators" says which ran.
#include "bench/support/market_bench.h"
#include "bench/support/run_size.h"
#include "platform/grid/grid.h"
#include "tests/support/chart_items/chart_test_items.h"
#include "vd/core/core_context.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/modAlerts.h"
#include "vd/market_watch_forms/modAlerts_program.h"
#include "vd/market_watch_forms/modMarketWatch_screening.h"
#include "vd/security_info/alert_slots.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>


namespace {

using namespace vd;

const QDate kToday(2010, 6, 30);
const int kTenYears = vd::bench::sized(2600, 400);
const int kSymbols = vd::bench::sized(2000, 20);

struct Condition {
    const char* operand1;
    std::int16_t code;
    const char* operand2;
};

// Conditions that do not hold for any symbol (every close is above 0).
const Condition kPriceBelowZero{"Price ()", 4, "0"};
const Condition kAverageBelowZero{"MA (50 days)", 4, "0"};
const Condition kOscillator{"Rate of Change (12 days)", 2, "1000000"};
const Condition kOscillatorStandIn{"MA [Linear] (21 days)", 4, "0"};
// The first condition of every tenth symbol: it holds.
const Condition kPriceAboveZero{"Price ()", 2, "0"};

class Market {
public:
    Market()
    {
        vd::bench::setUpMarket(m_folder.path(), kToday);
        const Condition third = chooseOscillator();
        for (int s = 0; s < kSymbols; ++s) {
            const QString symbol = QStringLiteral("S%1").arg(s, 4, 10, QLatin1Char('0'));
            chart_test_items::writePriceFile(symbol, kTenYears, kToday, 37, static_cast<unsigned>(s + 1));
            CompanyInfoRecord info;
            info.Symbol.assign(symbol);
            const Condition conditions[] = {s % 10 == 0 ? kPriceAboveZero : kPriceBelowZero, kAverageBelowZero, third};
            for (std::size_t k = 0; k < std::size(conditions); ++k)
                alert_slots::fill(info.Alerts[k], QString::fromLatin1(conditions[k].operand1), conditions[k].code,
                                  QString::fromLatin1(conditions[k].operand2));
            modStockData::Write_Info(info.Symbol.trimmed(), info);
            m_files << core().PriceDataPath + QStringLiteral("_") + symbol + QStringLiteral(".vdd")
                    << core().InfoPath + QStringLiteral("_") + symbol + QStringLiteral(".vdi");
        }
    }

    const QStringList& files() const { return m_files; }
    bool oscillator() const { return m_oscillator; }

private:
    // The oscillator condition stays when its class gives a value.
    Condition chooseOscillator()
    {
        chart_test_items::writePriceFile(QStringLiteral("PROBE"), kTenYears, kToday, 37, 1);
        modMarketWatch::RegistryIndicators registry;
        const auto parts = modMarketWatch::splitOperand(QString::fromLatin1(kOscillator.operand1));
        const auto filter = registry.filterOf(parts->shortName);
        m_oscillator = filter && modMarketWatch::numericOperand(filter(QStringLiteral("PROBE"), parts->options));
        QFile::remove(core().PriceDataPath + QStringLiteral("_PROBE.vdd"));
        return m_oscillator ? kOscillator : kOscillatorStandIn;
    }

    QTemporaryDir m_folder;
    QStringList m_files;
    bool m_oscillator = false;
};

Market& market()
{
    static Market instance;
    return instance;
}

// The symbols whose alerts are active after a check, or minus the number of
// messages when any condition could not be computed.
int checkAll()
{
    modAlerts::ALERTS_CheckAll();
    int messages = 0;
    CD_frmExceptionHandler& list = CD_frmExceptionHandler::instance();
    if (list.isLoaded()) {
        messages = list.lstExceptions().Rows();
        list.Unload();
    }
    if (messages > 0)
        return -messages;
    int active = 0;
    for (int s = 0; s < kSymbols; s += 10)
        active += modStockData::READ_Info(QStringLiteral("S%1").arg(s, 4, 10, QLatin1Char('0'))).AlertActive != 0;
    return active;
}

void BM_AlertsCheckAll(benchmark::State& state)
{
    Market& m = market();
    const int active = checkAll(); // warm
    if (active != kSymbols / 10) {
        state.SkipWithError("the conditions did not come out as set up");
        return;
    }
    for (auto _ : state)
        modAlerts::ALERTS_CheckAll();
    state.counters["symbols"] = kSymbols;
    state.counters["active"] = active;
    state.counters["oscillators"] = m.oscillator() ? 1 : 0;
}
BENCHMARK(BM_AlertsCheckAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// Sets the flag every check clears in each information file, outside the
// timing, so that the check rewrites every file.
void markEveryInfoFileStale(const QStringList& files)
{
    const char stale[2] = {'\xff', '\xff'};
    for (const QString& path : files) {
        if (!path.endsWith(QStringLiteral(".vdi")))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadWrite) && file.seek(2))
            file.write(stale, sizeof stale);
    }
}

// The check when every file's flags change, as after an import that moved
// the prices: every information file is rewritten and flushed.
void BM_AlertsCheckAllEveryFileChanges(benchmark::State& state)
{
    Market& m = market();
    if (checkAll() != kSymbols / 10) { // warm
        state.SkipWithError("the conditions did not come out as set up");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        markEveryInfoFileStale(m.files());
        state.ResumeTiming();
        modAlerts::ALERTS_CheckAll();
    }
    state.counters["symbols"] = kSymbols;
}
BENCHMARK(BM_AlertsCheckAllEveryFileChanges)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return vd::bench::runBesideCat(argc, argv, "ALERTS_CheckAll / cat",
                                   "BM_AlertsCheckAll/iterations:1/repeats:5/real_time_median",
                                   []() -> const QStringList& { return market().files(); });
}
