// INDICATOR_MovingAverage and INDICATOR_LinearMovingAverage: the simple and
// the linearly weighted moving average of the close over N records, drawn
// as a line from record N of the charting period on, and their value on the
// newest record for screening.
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_class.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/core/decimal.h"
#include "vd/indicators/INDICATOR_frmMovingAverage.h"
#include "vd/indicators/indicator_families.h"
#include "vd/market_data/modFilters.h"

#include "platform/chart/chart_codes.h"

namespace vd {

namespace {

using namespace indicator_drawing;

// Asks for the newest average alone instead of building the whole series, and formats it through
// Decimal, unlike linearLatest.
QString simpleLatest(std::span<const float> closes, int duration)
{
    return indicator_text::decimalText(Decimal::fromDouble(indicator_math::latestSimpleAverage(closes, duration)));
}

QString linearLatest(std::span<const float> closes, int duration)
{
    // Builds the full series and keeps its last entry, the newest window. back() needs at least
    // one entry, so there must be at least duration closes; Filter checks for enough data before
    // it gets here.
    return indicator_text::generalText(indicator_math::linearMovingAverage(closes, duration).back());
}

// Everything that differs between the simple and the linear average: texts, colour and two
// calculations. generate gives the series for the chart, latest gives the screening text for the
// newest record.
struct AverageRow {
    const char* className;
    std::int32_t colour;
    const char* labelWord;
    const char* labelEnd;
    const char* tooFewToken;
    const char* averageName;
    const char* filterWords;
    std::vector<double> (*generate)(std::span<const float> closes, int duration);
    QString (*latest)(std::span<const float> closes, int duration);
};

// The label endings differ on purpose of the row: a duration of 20 gives "MA (20): " in the first
// and "Linear MA (20) " in the second.
const AverageRow kRows[] = {
    {"INDICATOR_MovingAverage", 12, "MA", "): ", "ERROR_MovingAvgInadequateData", "moving average", "MOVING AVERAGE",
     indicator_math::simpleMovingAverage, simpleLatest},
    {"INDICATOR_LinearMovingAverage", 13, "Linear MA", ") ", "ERROR_LinearMovingAvgInadequateData",
     "linear moving average", "LINEAR MOVING AVERAGE", indicator_math::linearMovingAverage, linearLatest},
};

class AverageClass : public PricePaneClass {
public:
    explicit AverageClass(const AverageRow& row) : PricePaneClass(row.className, 1, StyleColour::Fill), m_row(row) {}

    std::int32_t Operations() const override { return IndicatorKind::PricePaneAndScreening; }
    std::int32_t DefaultColour() const override { return m_row.colour; }
    QString Options() override
    {
        return member("Options", [&] { return INDICATOR_frmMovingAverage::InvokeOptions(); });
    }

    // An empty result means the options are accepted. Only the first word is checked; with no
    // words at all, value(0) yields an empty string instead of failing, and accepts decides on
    // that.
    QString refusedOptions(const QString& options) const override
    {
        const QStringList words = indicator_text::optionWords(options);
        return INDICATOR_frmMovingAverage::accepts({words.value(0)}) ? QString() : INDICATOR_frmMovingAverage::refusal();
    }

    // Loads the records, checks the options, then draws. Each refusal returns before a style or
    // series is added, so a rejected request leaves no empty series behind.
    QString Indicator(std::int16_t pane, const QString& symbol, const QString& options, std::int16_t colour) override
    {
        return member("Indicator", [&] {
            const QStringList words = indicator_text::optionWords(options);
            const auto duration = indicator_text::durationWord(words, 0);
            std::int16_t group = 0;
            // Loading comes ahead of the option checks, so a load error is reported even when the
            // options are bad too. It also fills group, which the drawing calls need.
            if (const QString error = chooseGroupAndLoad(pane, symbol, platform::chart::ChartType::Line, group);
                !error.isEmpty())
                return error;
            if (const QString refused = refusedOptions(options); !refused.isEmpty())
                return indicator_text::refusedOptionsToken(symbol, options, refused);
            const int n = loaded().count();
            // The test of duration must come first, as it guards the dereference. Without a usable
            // number the message quotes the word as typed. Exactly N records are enough and give a
            // single average.
            if (!duration || n < *duration)
                return tooFew(symbol, duration ? QString::number(*duration) : words.value(0));
            const int N = *duration;
            // The first full window ends on record N, so the line starts at that record's date.
            // With N = 5, records 1 to 4 have no average.
            const std::int32_t firstPoint = startPoint(loaded()[N].Date, pane);
            INDICATOR_AddStyle(pane, group, colour);
            const std::int16_t series = INDICATOR_AddSeries(pane, group);
            const std::vector<double> values = INDICATOR_GenerateMAArray(N);
            // Entry j belongs to record N - 1 + j: with N = 5, j = 1 is record 5 at firstPoint and
            // j = 3 is record 7 at firstPoint + 2.
            for (int j = 1; j <= static_cast<int>(values.size()); ++j) {
                const double value = values[static_cast<std::size_t>(j - 1)];
                // A value of 0 draws no point, but j still moves on, so the following points keep
                // their positions.
                if (value != 0)
                    addPoint(N - 1 + j, pane, group, series, firstPoint + j - 1, value);
            }
            addLabel(pane, group, series, symbol,
                     symbol + QStringLiteral(" - ") + QLatin1String(m_row.labelWord) + QStringLiteral(" (") +
                         words.value(0) + QLatin1String(m_row.labelEnd));
            return indicator_text::seriesList(group, {series});
        });
    }

    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            const auto duration = indicator_text::durationWord(indicator_text::optionWords(options), 0);
            // Stops before any read when the duration is unusable or the symbol has too few
            // records. The test of duration comes first because the second half dereferences it.
            if (!duration || !modFilters::FILTER_DetermineEnoughData(symbol, *duration))
                return indicator_text::notEnoughDataText(symbol, QLatin1String(m_row.filterWords), options);
            // Must run before loadedCloses() is used below, since nothing else in Filter loads the
            // symbol's prices.
            modFilters::FILTER_ReadStockdata(symbol, *duration);
            return m_row.latest(loadedCloses(), *duration);
        });
    }

    // The average of every window of the loaded records.
    std::vector<double> INDICATOR_GenerateMAArray(int duration) const
    {
        // Uses whatever records are loaded at the time, so a load must come first. Its first entry
        // has to be the window ending on record N, as Indicator places the points on that basis.
        return m_row.generate(loadedCloses(), duration);
    }

private:
    QString tooFew(const QString& symbol, const QString& duration) const
    {
        // Takes the duration as text, so that an entry that isn't a number can still be quoted in
        // the message.
        return IndicatorToken::withMessage(
            QLatin1String(m_row.tooFewToken),
            QStringLiteral("Cannot add ") + symbol +
                QStringLiteral(" to the chart, there is an inadequate amount of data in the data file to calculate a ") +
                QLatin1String(m_row.averageName) + QStringLiteral(" of this duration (") + duration +
                QStringLiteral(" days)."));
    }

    const AverageRow& m_row;
};

} // namespace

void indicator_families::registerMovingAverages(IndicatorFactories& factories)
{
    // Each factory refers to its kRows element and builds a separate AverageClass on every call.
    for (const AverageRow& row : kRows)
        factories.add(QLatin1String(row.className), [&row] { return std::make_unique<AverageClass>(row); });
}

} // namespace vd
