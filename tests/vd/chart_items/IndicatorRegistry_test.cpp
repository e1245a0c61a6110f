// The indicator registry: its fixed rows, exact look-up, the dispatchers and
// the release.
#include "tests/vd/chart_items/chart_panes.h"

#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/chart_items/placeholder_class.h"
#include "vd/charting/charting_context.h"

namespace IndicatorRegistry_test {
using namespace vd;

TEST(IndicatorRegistry, placeholders_fill_the_36_rows_in_their_fixed_order)
{
    IndicatorFactories factories;
    registerPlaceholderClasses(factories, "INDICATOR_");
    registerPlaceholderClasses(factories, "OSCILLATOR_");
    IndicatorRegistry registry;
    registry.build(factories);
    ASSERT_EQ(registry.count(), 36);
    // The position is the place in this list counted from one: "MA" is the sixteenth name, so
    // at(16) below is Moving Average. Short names alone do not give the order, as "Momentum"
    // stands before "MA".
    const QStringList expected = {
        "Acc/Dist Line", "Avg. True Range", "Bol. Bands", "Change", "Change%", "Debt to Equity",
        "Dividend per Share", "Dividend Yield [%]", "EPS", "EPS Growth Rate", "Franked Percent [%]", "High",
        "HiLoOpenClose", "Low", "Momentum", "MA", "MACD", "MA [Envelope]", "MA [Exponential]", "MA [Linear]",
        "Median Price", "NTA per Share", "On Balance Vol", "Open", "Price", "Price Oscillator", "Rate of Change",
        "RSI", "Shares on Issue", "Stand. Dev.", "Stochastics", "Trend Deviation", "Typical Price", "Volume",
        "Weighted Close", "Williams %R"};
    QStringList shortNames;
    int pricePane = 0, oscillators = 0, screeningOnly = 0;
    for (int position = 1; position <= 36; ++position) {
        const IndicatorEntry& entry = registry.at(position);
        shortNames << entry.ShortName;
        // An ASSERT because the loop dereferences Handler right after; the streamed position tells
        // which row has none.
        ASSERT_TRUE(entry.Handler) << position;
        const std::int32_t kind = entry.Handler->Operations();
        pricePane += IndicatorKind::isPricePaneItem(kind) ? 1 : 0;
        oscillators += IndicatorKind::isOscillator(kind) ? 1 : 0;
        screeningOnly += kind == IndicatorKind::ScreeningOnly ? 1 : 0;
        // A placeholder answers nothing but its kind and colour.
        EXPECT_EQ(entry.Handler->Options(), QString());
        EXPECT_EQ(entry.Handler->Indicator(0, "BHP", "", 22), QString());
        EXPECT_EQ(entry.Handler->Oscillator(0, "BHP", ""), QString());
    }
    EXPECT_EQ(shortNames, expected);
    // The three totals add up to the 36 rows (11 + 12 + 13), so a row that changes its kind has to
    // move between them here.
    EXPECT_EQ(pricePane, 11);
    EXPECT_EQ(oscillators, 12);
    EXPECT_EQ(screeningOnly, 13);
    EXPECT_EQ(registry.at(16).LongName, QStringLiteral("Moving Average"));
    EXPECT_EQ(registry.at(4).LongName, QStringLiteral("Change"));
    EXPECT_EQ(registry.find(QStringLiteral("MA"))->Handler->DefaultColour(), 12);
    EXPECT_EQ(registry.find(QStringLiteral("Volume"))->Handler->DefaultColour(), 6);
    EXPECT_EQ(registry.find(QStringLiteral("Stochastics"))->Handler->Operations(), IndicatorKind::OscillatorOnly);
    EXPECT_EQ(registry.findByEitherName(QStringLiteral("Relative Strength Index")), registry.find("RSI"));
}

namespace {
// An oscillator whose answer the test sets.
class ScriptedOscillator : public IndicatorHandler {
public:
    // Keeps the pointer rather than the text, so a test can change the answer after the registry
    // has created the handler.
    explicit ScriptedOscillator(QString* answer) : m_answer(answer) {}
    std::int32_t Operations() const override { return IndicatorKind::OscillatorAndScreening; }
    QString Options() override { return QString(); }
    QString Oscillator(std::int16_t, const QString&, const QString&) override { return *m_answer; }

private:
    // Not owned. The string is a local of the test body, which ends before TearDown resets the
    // registry, so nothing may ask this handler for its answer after that.
    QString* m_answer;
};
} // namespace

using IndicatorDispatch = ChartPanes;

TEST_F(IndicatorDispatch, look_up_is_exact_and_ends_with_the_release)
{
    // With prices on file for BHP, the empty answers below come from the look-up: the first call
    // gives the long name, the second the short name in the wrong case. "Price", spelt as in its
    // row, is found.
    writePrices(QStringLiteral("BHP"), 50);
    EXPECT_EQ(modIndicators::INDICATOR_Add(0, "BHP", "Moving Average", "", 12), QString());
    EXPECT_EQ(modIndicators::INDICATOR_Add(0, "BHP", "ma", "", 12), QString());
    EXPECT_EQ(modIndicators::INDICATOR_Add(0, "BHP", "Price", "", 22), QStringLiteral("1-1"));
    // The Price call that answered 1-1 now answers an empty string. Both dispatchers do so
    // quietly, since a report to the fixture's fatal reporter would throw.
    modIndicators::INDICATORS_Unload();
    EXPECT_EQ(chartItems().Registry.count(), 0);
    EXPECT_EQ(modIndicators::INDICATOR_Add(0, "BHP", "Price", "", 22), QString());
    EXPECT_EQ(modOscillators::OSCILLATOR_Add(0, "BHP", "Momentum", ""), QString());
}

TEST_F(IndicatorDispatch, only_an_added_oscillator_resets_the_oscillator_views_zoom)
{
    QString answer;
    chartItems().Factories.add(QStringLiteral("OSCILLATOR_RSI"),
                               [&answer] { return std::make_unique<ScriptedOscillator>(&answer); });
    // SetUp ran the startup before this factory was added, so it runs again to bring the scripted
    // RSI into the registry.
    modIndicators::INDICATORS_Startup();
    zoomStack(4) = {{0, 0}, {10, 200}, {50, 100}};
    for (const QString& token : {QStringLiteral("ERROR_VDDCP"), QStringLiteral("ERROR_InadequateData%-%Too few.")}) {
        answer = token;
        EXPECT_EQ(modOscillators::OSCILLATOR_Add(1, "BHP", "RSI", "14 days."), token);
        EXPECT_EQ(zoomStack(4).size(), 3u) << token.toStdString();
    }
    answer = QStringLiteral("Added");
    EXPECT_EQ(modOscillators::OSCILLATOR_Add(1, "BHP", "RSI", "14 days."), QStringLiteral("Added"));
    // The last entry {50, 100} is dropped and {10, 200} beneath it becomes the view's range: two
    // entries left and a maximum of 200.
    EXPECT_EQ(zoomStack(4).size(), 2u);
    EXPECT_EQ(chart(4).xAxis().max(), 200);
}
} // namespace IndicatorRegistry_test
