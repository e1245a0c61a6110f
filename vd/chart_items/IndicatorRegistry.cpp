/*
 * Keeps the fixed table of chart items and turns it into a list of live handler objects, one entry
 * for each row. Factories are registered under class names first; build() then walks the table,
 * has each row's class made by its factory and stores the handler with the row's names. The
 * lookups search that list and hand out pointers into it, which hold only until the next build()
 * or release(). A row whose class has no factory keeps its entry but has no handler, and the
 * lookups pass over it.
 */
#include "vd/chart_items/IndicatorRegistry.h"

namespace vd {

namespace {

using K = int;
// In the table below, the last number of a row is nonzero just for the kinds drawn on a price
// pane, kPrice and kBoth; rows of the other kinds carry 0.
constexpr K kPrice = IndicatorKind::PricePaneOnly;
constexpr K kScreen = IndicatorKind::ScreeningOnly;
constexpr K kBoth = IndicatorKind::PricePaneAndScreening;
constexpr K kOsc = IndicatorKind::OscillatorAndScreening;
// Stochastics is the one row of this kind: it is drawn in an oscillator pane but offers no
// screening value.
constexpr K kOscOnly = IndicatorKind::OscillatorOnly;

// A LongName of nullptr means "the same as the ShortName".
constexpr std::array<IndicatorTableRow, kIndicatorCount> kTable{{
    {"Acc/Dist Line", "Accumulation Distribution Line", "OSCILLATOR_AccumDistLine", kOsc, 0},
    {"Avg. True Range", "Average True Range", "OSCILLATOR_AverageTrueRange", kOsc, 0},
    {"Bol. Bands", "Bollinger Bands", "INDICATOR_BollingerBands", kPrice, 24},
    {"Change", nullptr, "INDICATOR_Change", kScreen, 0},
    {"Change%", nullptr, "INDICATOR_ChangePercent", kScreen, 0},
    {"Debt to Equity", nullptr, "INDICATOR_DebtToEquity", kScreen, 0},
    {"Dividend per Share", nullptr, "INDICATOR_DividendPerShare", kScreen, 0},
    {"Dividend Yield [%]", nullptr, "INDICATOR_DividendYield", kScreen, 0},
    {"EPS", nullptr, "INDICATOR_EPS", kScreen, 0},
    {"EPS Growth Rate", nullptr, "INDICATOR_EPSGrowthRate", kScreen, 0},
    {"Franked Percent [%]", nullptr, "INDICATOR_FrankedPercent", kScreen, 0},
    {"High", nullptr, "INDICATOR_High", kScreen, 0},
    {"HiLoOpenClose", "High Low Open Close", "INDICATOR_HiLoOpenClose", kPrice, 22},
    {"Low", nullptr, "INDICATOR_Low", kScreen, 0},
    {"Momentum", nullptr, "OSCILLATOR_Momentum", kOsc, 0},
    {"MA", "Moving Average", "INDICATOR_MovingAverage", kBoth, 12},
    {"MACD", "Moving Average Convergence Divergence", "OSCILLATOR_MACD", kOsc, 0},
    {"MA [Envelope]", "Moving Average [Envelope]", "INDICATOR_MAEnvelope", kPrice, 15},
    {"MA [Exponential]", "Moving Average [Exponential]", "INDICATOR_ExponentialMA", kBoth, 14},
    {"MA [Linear]", "Moving Average [Linear]", "INDICATOR_LinearMovingAverage", kBoth, 13},
    {"Median Price", nullptr, "INDICATOR_MedianPrice", kBoth, 24},
    {"NTA per Share", nullptr, "INDICATOR_NTAperShare", kScreen, 0},
    {"On Balance Vol", "On Balance Volume", "OSCILLATOR_OnBalanceVolume", kOsc, 0},
    {"Open", nullptr, "INDICATOR_Open", kScreen, 0},
    {"Price", nullptr, "INDICATOR_Price", kBoth, 22},
    {"Price Oscillator", nullptr, "OSCILLATOR_PriceOscillator", kOsc, 0},
    {"Rate of Change", nullptr, "OSCILLATOR_RateOfChange", kOsc, 0},
    {"RSI", "Relative Strength Index", "OSCILLATOR_RSI", kOsc, 0},
    {"Shares on Issue", nullptr, "INDICATOR_SharesOnIssue", kScreen, 0},
    {"Stand. Dev.", "Standard Deviation", "OSCILLATOR_StandardDeviation", kOsc, 0},
    {"Stochastics", nullptr, "OSCILLATOR_Stochastics", kOscOnly, 0},
    {"Trend Deviation", nullptr, "OSCILLATOR_TrendDev", kOsc, 0},
    {"Typical Price", nullptr, "INDICATOR_TypicalPrice", kBoth, 23},
    {"Volume", nullptr, "INDICATOR_Volume", kBoth, 6},
    {"Weighted Close", nullptr, "INDICATOR_WeightedClose", kBoth, 25},
    {"Williams %R", nullptr, "OSCILLATOR_WilliamsR", kOsc, 0},
}};

// kTable is constexpr, so the missing long names are filled into a copy, once. "Change" has none
// and gets "Change"; "MA" keeps "Moving Average".
const std::array<IndicatorTableRow, kIndicatorCount> kFilledTable = [] {
    auto table = kTable;
    for (auto& row : table) {
        if (row.LongName == nullptr)
            row.LongName = row.ShortName;
    }
    return table;
}();

} // namespace

const std::array<IndicatorTableRow, kIndicatorCount>& indicatorTable() { return kFilledTable; }

void IndicatorFactories::add(const QString& className, IndicatorFactory factory)
{
    // A second factory for the same class name replaces the first. Handlers already built stay as
    // they are until the next build().
    m_factories[className] = std::move(factory);
}

std::unique_ptr<IndicatorHandler> IndicatorFactories::make(const QString& className) const
{
    const auto it = m_factories.find(className);
    return it == m_factories.end() ? nullptr : it->second();
}

void IndicatorRegistry::build(const IndicatorFactories& factories)
{
    // The old handlers go before new ones are made, so the registry never holds two generations at
    // once.
    release();
    m_entries.resize(kIndicatorCount);
    for (int i = 0; i < kIndicatorCount; ++i) {
        const IndicatorTableRow& row = indicatorTable()[static_cast<std::size_t>(i)];
        // Entry i belongs to row i of indicatorTable(), even when its handler is missing.
        IndicatorEntry& entry = m_entries[static_cast<std::size_t>(i)];
        entry.ShortName = QString::fromUtf8(row.ShortName);
        entry.LongName = QString::fromUtf8(row.LongName);
        entry.Handler = factories.make(QString::fromUtf8(row.ClassName));
    }
}

void IndicatorRegistry::release()
{
    // Handlers are destroyed in table order, while the list still has its entries.
    for (IndicatorEntry& entry : m_entries)
        entry.Handler.reset();
    m_entries.clear();
}

IndicatorEntry* IndicatorRegistry::find(const QString& shortName)
{
    for (IndicatorEntry& entry : m_entries) {
        // The match is exact, case included: "MA" finds its entry, "ma" gives null.
        if (entry.Handler && entry.ShortName == shortName)
            return &entry;
    }
    return nullptr;
}

IndicatorEntry* IndicatorRegistry::findByEitherName(const QString& name)
{
    for (IndicatorEntry& entry : m_entries) {
        // No two rows share a name, long or short, so the order of the search does not affect the
        // result: "RSI" and "Relative Strength Index" both lead to the same entry.
        if (entry.Handler && (entry.LongName == name || entry.ShortName == name))
            return &entry;
    }
    return nullptr;
}

} // namespace vd
