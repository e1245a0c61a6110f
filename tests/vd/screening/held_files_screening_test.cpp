// Screening reads each symbol's files once and evaluates every condition of
// the symbol from that read. Every screening value of every class must be
// what the class gives reading the files itself, on histories with
// holidays, zero closes, short, empty and missing files; and a whole run
// must exclude and report what the conditions, evaluated one after the
// other over the whole list, exclude and report.
#include "tests/tools/synthetic_prices.h"
#include "tests/vd/screening/screening_market.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/charting/charting_context.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/ole_date.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch_forms/modMarketWatch_screening.h"

#include <QFile>

#include <gmock/gmock.h>

#include <map>

namespace held_files_screening_test {
using namespace vd;

namespace {

// The histories end on this day and the clock is pinned to it. The order of kSymbols counts as
// well: the watch list is written in it, and kept symbols and messages are compared as ordered
// lists. NONE is listed but never gets a price file.
const QDate kLastDay(2010, 6, 30);
const QStringList kSymbols{"LONG", "HOLS", "ZERO", "ONE", "TWO", "EMPTY", "NONE"};

// Made-up days in cents ending on kLastDay, every 37th a placeholder.
std::vector<PriceRecord> history(const char* symbol, int count, unsigned seed)
{
    std::vector<PriceRecord> records;
    const auto bars = vd_tools::syntheticPrices(count, kLastDay, 20.0, seed);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const auto& b = bars[k];
        // The first and the last record are never placeholders, so even ONE and TWO begin and end
        // on real bars. With 400 days the placeholders fall at k = 37, 74 and so on up to 370.
        if (k > 0 && k + 1 < bars.size() && k % 37 == 0) {
            records.push_back(placeholderRecord(toOleDate(b.date)));
            continue;
        }
        PriceRecord day = realBar(b.date, float(b.close), float(b.open), symbol);
        day.High = float(b.high);
        day.Low = float(b.low);
        day.Volume = std::int32_t(b.volume);
        // The first day has no record before it, and back() on an empty vector is undefined, hence
        // the test. After a placeholder the change is taken from the placeholder's Close, not from
        // the last real bar.
        day.Change = k == 0 ? 0.0f : day.Close - records.back().Close;
        records.push_back(day);
    }
    return records;
}

// The options each class's dialog gives by default; "" for the others.
QString defaultOptions(const QString& shortName)
{
    static const std::map<QString, QString> options{
        {"MA", "21 days"},
        {"MA [Linear]", "21 days"},
        {"MA [Exponential]", "21 days. Alpha factor, 0.1"},
        {"Momentum", "21 days"},
        {"Rate of Change", "21 days"},
        {"RSI", "14 days. Extremes, 30 & 70"},
        {"Price Oscillator", "Short Term MA, 9 days. Long Term MA, 21 days."},
        {"Trend Deviation", "21 days."},
        {"Stand. Dev.", "21 days."},
        {"MACD", "Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0.10"},
        {"Avg. True Range", "14 days"},
        {"Williams %R", "14 days. Extremes, -80 & -20"},
    };
    const auto it = options.find(shortName);
    return it == options.end() ? QString() : it->second;
}

class HeldScreening : public ScreeningMarket {
protected:
    void SetUp() override
    {
        ScreeningMarket::SetUp();
        pinClock(toOleDate(kLastDay));
        m_chartPoints = charting().ChartPointCount;
        // The point count is shared charting state, so TearDown puts the old value back. The
        // histories lie on both sides of 300: LONG and HOLS exceed it, ZERO has exactly 300
        // records and the others fewer.
        charting().ChartPointCount = 300;
        writePrices("LONG", history("LONG", 2600, 1));
        std::vector<PriceRecord> holidays = history("HOLS", 400, 2);
        // Makes 60 placeholder records in a row, k = 100 to 159, each with the date of the record
        // it replaces. The Change of record 160 stays as computed from the real bar before it.
        for (std::size_t k = 100; k < 160; ++k)
            holidays[k] = placeholderRecord(holidays[k].Date);
        writePrices("HOLS", holidays);
        std::vector<PriceRecord> zeros = history("ZERO", 300, 3);
        // Only Close is zeroed, at k = 0, 5, 10 and so on up to 295, so the last record, k = 299,
        // keeps its own close.
        for (std::size_t k = 0; k < zeros.size(); k += 5)
            zeros[k].Close = 0;
        writePrices("ZERO", zeros);
        writePrices("ONE", history("ONE", 1, 4));
        writePrices("TWO", history("TWO", 2, 5));
        writePrices("EMPTY", {});
        // HOLS and TWO have prices but get no company data, so the EPS condition meets symbols
        // with and without it.
        for (const char* symbol : {"LONG", "ZERO", "ONE"}) {
            CompanyInfoRecord info;
            info.Symbol.assign(QString::fromLatin1(symbol));
            info.EPS = 0.25f;
            modStockData::Write_Info(info.Symbol.trimmed(), info);
        }
        writeWatchList("HELD.vdl", kSymbols);
    }
    void TearDown() override
    {
        charting().ChartPointCount = m_chartPoints;
        unpinClock();
        ScreeningMarket::TearDown();
    }

    // The screening classes of the registry, with their default options.
    static std::vector<std::pair<IndicatorHandler*, QString>> screeningClasses()
    {
        std::vector<std::pair<IndicatorHandler*, QString>> classes;
        // Registry positions run from 1 to count(), both included. The pairs hold bare pointers
        // borrowed from the registry's entries, so they must not be used once TearDown releases
        // it.
        for (int p = 1; p <= chartItems().Registry.count(); ++p) {
            const IndicatorEntry& entry = chartItems().Registry.at(p);
            const std::int32_t kind = entry.Handler ? entry.Handler->Operations() : 0;
            if (kind == IndicatorKind::ScreeningOnly || kind == IndicatorKind::PricePaneAndScreening ||
                kind == IndicatorKind::OscillatorAndScreening)
                classes.emplace_back(entry.Handler.get(), defaultOptions(entry.ShortName));
        }
        return classes;
    }

private:
    std::int32_t m_chartPoints = 0;
};

} // namespace

TEST_F(HeldScreening, a_held_symbol_gives_every_value_its_files_give_through_the_file_held_open)
{
    const auto classes = screeningClasses();
    // Keeps the test from passing on an empty or shrunken registry, where the loops would compare
    // little or nothing.
    ASSERT_GE(classes.size(), 30u);
    for (const QString& symbol : kSymbols) {
        const QString priceFile = core().PriceDataPath + "_" + symbol + ".vdd";
        std::vector<QString> plain;
        for (const auto& [handler, options] : classes)
            plain.push_back(handler->Filter(symbol, options));
        const modStockData::HeldSymbolFiles held(symbol);
        // Every value now comes through the file held open, not by its name.
        const bool moved = QFile::rename(priceFile, priceFile + ".away");
        // EXPECT rather than ASSERT: an ASSERT would leave the test at the first difference,
        // before the price file gets its name back.
        for (std::size_t c = 0; c < classes.size(); ++c)
            EXPECT_EQ(classes[c].first->Filter(symbol, classes[c].second), plain[c])
                << symbol.toStdString() << " " << plain[c].toStdString();
        // NONE has no price file, so its rename returns false and there is nothing to put back.
        // The file gets its name back while the symbol is still held, since held lives to the end
        // of the loop body.
        if (moved)
            QFile::rename(priceFile + ".away", priceFile);
    }
}

// The expected outcome is worked out first in plain loops, then compared with one run. Messages
// are ordered by condition, and by list order within a condition.
TEST_F(HeldScreening, a_run_excludes_and_reports_what_each_condition_over_the_list_does)
{
    const std::vector<std::array<const char*, 3>> conditions{
        {"Acc/Dist Line ()", "<>", "0.5"},
        {"Price ()", ">", "0"},
        {"High ()", ">=", "Low ()"},
        {"Avg. True Range (14 days)", "<", "1000"},
        {"RSI (14 days. Extremes, 30 & 70)", "<=", "100"},
        {"EPS ()", ">", "0"},
    };
    // The conditions one after the other, each over every symbol still kept.
    modMarketWatch::RegistryIndicators registry;
    std::map<QString, bool> keptBefore;
    QStringList expectedMessages;
    for (const QString& symbol : kSymbols)
        keptBefore[symbol] = true;
    for (const auto& c : conditions) {
        const auto first = modMarketWatch::resolveOperand(c[0], false, registry);
        const auto second = modMarketWatch::resolveOperand(c[2], true, registry);
        for (const QString& symbol : kSymbols) {
            if (!keptBefore[symbol])
                continue;
            // A value arrives as text. When it is not a number, the text itself is the reason and
            // goes into the message. The symbol is then dropped, so it gives at most one message
            // in all the conditions.
            const QString x = modMarketWatch::operandValueText(first, symbol);
            const auto xValue = modMarketWatch::numericOperand(x);
            // A constant such as 0.5 comes already resolved to its number and serves every symbol.
            // Low () has no such number, so its value is read symbol by symbol.
            std::optional<double> yValue = second.number;
            if (!xValue) {
                expectedMessages << "[EXCLUDED] " + x;
            } else if (!yValue) {
                const QString y = modMarketWatch::operandValueText(second, symbol);
                yValue = modMarketWatch::numericOperand(y);
                if (!yValue)
                    expectedMessages << "[EXCLUDED] " + y;
            }
            const std::int16_t code = modMarketWatch::ConvertOperatorToInteger(c[1]);
            keptBefore[symbol] = xValue && yValue && modMarketWatch::comparisonHolds(code, *xValue, *yValue);
        }
    }
    QStringList expectedKept;
    for (const QString& symbol : kSymbols)
        if (keptBefore[symbol])
            expectedKept << symbol;

    modMarketWatch::Filter_CLEAR();
    for (const auto& c : conditions)
        modMarketWatch::Filter_ADD(c[0], c[1], c[2]);
    screen("HELD");
    EXPECT_EQ(kept(), expectedKept);
    EXPECT_EQ(takeMessages(), expectedMessages);
    // Two empty lists would also be equal, so at least one symbol must survive and at least three
    // messages must appear.
    EXPECT_GE(expectedKept.size(), 1) << expectedMessages.join("\n").toStdString();
    EXPECT_GE(expectedMessages.size(), 3);
}
} // namespace held_files_screening_test
