// INDICATOR_TypicalPrice, INDICATOR_MedianPrice and INDICATOR_WeightedClose:
// one value per day from its high, low and close, drawn as a line (a value
// of 0 leaves a gap) and given for the latest day for screening.
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_class.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/core/decimal.h"
#include "vd/indicators/indicator_families.h"
#include "vd/indicators/screening_record.h"

#include "platform/chart/chart_codes.h"

namespace vd {

namespace {

using namespace indicator_drawing;

float typicalOf(const PriceRecord& day) { return indicator_math::typicalPrice(day.High, day.Low, day.Close); }
// Takes the same argument as its neighbours to fit the row's function pointer, but leaves the
// close out of the value.
float medianOf(const PriceRecord& day) { return indicator_math::medianPrice(day.High, day.Low); }
float weightedOf(const PriceRecord& day) { return indicator_math::weightedClose(day.High, day.Low, day.Close); }

// What sets the three classes apart. The chart and the screening both call the same value
// function, so they can't drift apart in formula.
struct DailyValueRow {
    const char* className;
    std::int32_t colour;
    const char* labelWord;
    // Screening a symbol without prices gives this and the symbol.
    const char* missingText;
    float (*value)(const PriceRecord& day);
};

const DailyValueRow kRows[] = {
    {"INDICATOR_TypicalPrice", 23, "Typ. Price", "TYPICAL PRICE ERROR: No data for ", typicalOf},
    {"INDICATOR_MedianPrice", 24, "Med. Price", "MEDIAN PRICE ERROR: No data for ", medianOf},
    {"INDICATOR_WeightedClose", 25, "Wght. Close", "WEIGHTED CLOSE ERROR: No data for ", weightedOf},
};

class DailyValueClass : public PricePaneClass {
public:
    explicit DailyValueClass(const DailyValueRow& row) : PricePaneClass(row.className, 1, StyleColour::Fill), m_row(row) {}

    std::int32_t Operations() const override { return IndicatorKind::PricePaneAndScreening; }
    std::int32_t DefaultColour() const override { return m_row.colour; }
    QString Options() override { return QString(); }

    // Draws one point per loaded day whose value isn't 0 and returns the list of the series added.
    // A failed load returns its error before any style or series is added to the pane.
    QString Indicator(std::int16_t pane, const QString& symbol, const QString& options, std::int16_t colour) override
    {
        (void)options;
        return member("Indicator", [&] {
            std::int16_t group = 0;
            // This call both fills in group and loads the records, so it has to come before every
            // use of loaded(), group and startPoint below.
            if (const QString error = chooseGroupAndLoad(pane, symbol, platform::chart::ChartType::Line, group);
                !error.isEmpty())
                return error;
            // Records are numbered from 1, so this is the first loaded day; its date fixes where
            // the line starts on the pane.
            const std::int32_t firstPoint = startPoint(loaded()[1].Date, pane);
            INDICATOR_AddStyle(pane, group, colour);
            const std::int16_t series = INDICATOR_AddSeries(pane, group);
            const std::vector<double> values = generateValues();
            // Here i is the record number, counted from 1, while the vector counts from 0, hence
            // the i - 1.
            for (int i = 1; i <= static_cast<int>(values.size()); ++i) {
                // A skipped day still uses up its position, so later points stay under their own
                // dates. With firstPoint 5 and values 10, 0, 12, the points land at positions 5
                // and 7 and none at 6.
                if (values[static_cast<std::size_t>(i - 1)] != 0)
                    addPoint(i, pane, group, series, firstPoint + i - 1, values[static_cast<std::size_t>(i - 1)]);
            }
            addLabel(pane, group, series, symbol,
                     symbol + QStringLiteral(" - ") + QLatin1String(m_row.labelWord) + QStringLiteral(" ()"));
            return indicator_text::seriesList(group, {series});
        });
    }

    // Works from the last stored record alone and loads no price series, so it doesn't depend on
    // an earlier call of Indicator.
    QString Filter(const QString& symbol, const QString& options) override
    {
        (void)options;
        return member("Filter", [&] {
            const auto latest = screening_record::latestPriceRecord(symbol);
            if (!latest)
                return screening_record::missingData(QLatin1String(m_row.missingText), symbol);
            // The float is turned into text directly, without the sevenDigits step used for the
            // drawn values. A value of 0 is given as a figure here and not treated as a gap.
            return indicator_text::floatText(m_row.value(*latest));
        });
    }

private:
    // The value of every loaded day on its number path: float, then 7 digits.
    std::vector<double> generateValues() const
    {
        // Holds one entry for each loaded record, zeros included. Indicator relies on this: entry
        // i - 1 must belong to record i, so leaving out zeros here would shift the line.
        std::vector<double> values;
        values.reserve(static_cast<std::size_t>(loaded().count()));
        for (const PriceRecord& day : loaded().records())
            values.push_back(indicator_math::sevenDigits(m_row.value(day)));
        return values;
    }

    const DailyValueRow& m_row;
};

} // namespace

void indicator_families::registerDailyPriceValues(IndicatorFactories& factories)
{
    // Each factory keeps a reference to its kRows element, which lives as long as the program, and
    // makes a new object on each call.
    for (const DailyValueRow& row : kRows)
        factories.add(QLatin1String(row.className), [&row] { return std::make_unique<DailyValueClass>(row); });
}

} // namespace vd
