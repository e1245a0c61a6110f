// INDICATOR_Price and INDICATOR_Volume: the close of every loaded day as a
// line, the volume of every loaded day as bars, each day drawn, zeros too;
// and the latest close or volume for screening.
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_class.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/core/decimal.h"
#include "vd/indicators/indicator_families.h"
#include "vd/indicators/screening_record.h"

#include "platform/chart/chart_codes.h"

namespace vd {

namespace {

using namespace indicator_drawing;

// Holds what differs between the close and the volume, so that one class can draw and screen both.
// A further daily field would need a row of its own and a place in the registration loop.
struct DailyFieldRow {
    const char* className;
    std::int32_t colour;
    std::int16_t chartType;
    StyleColour colourSlot;
    const char* labelWord;
    const char* missingText;
    // The day's value on its way to the chart and to text.
    Decimal (*value)(const PriceRecord& day);
};

Decimal closeOf(const PriceRecord& day) { return Decimal::fromFloat(day.Close); }
Decimal volumeOf(const PriceRecord& day) { return Decimal::fromInt64(day.Volume); }

// The rows live as long as the program, which the objects and factories that refer to them depend
// on.
const DailyFieldRow kClose{"INDICATOR_Price", 22, platform::chart::ChartType::Line, StyleColour::Line, "Price",
                           "PRICE ERROR: No data for ", closeOf};
const DailyFieldRow kVolume{"INDICATOR_Volume", 6, platform::chart::ChartType::Bar, StyleColour::Fill, "Vol.",
                            "VOLUME ERROR: No data for ", volumeOf};

// Draws or screens whichever field its row describes. Both paths fetch the number through the
// row's value function, so chart and screening use the same conversion.
class DailyFieldClass : public PricePaneClass {
public:
    explicit DailyFieldClass(const DailyFieldRow& row) : PricePaneClass(row.className, 1, row.colourSlot), m_row(row) {}

    std::int32_t Operations() const override { return IndicatorKind::PricePaneAndScreening; }
    std::int32_t DefaultColour() const override { return m_row.colour; }
    // There is nothing to choose, so the options text is empty, and Indicator and Filter ignore
    // the one they are given.
    QString Options() override { return QString(); }

    QString Indicator(std::int16_t pane, const QString& symbol, const QString& options, std::int16_t colour) override
    {
        (void)options;
        return member("Indicator", [&] {
            std::int16_t group = 0;
            if (const QString error = chooseGroupAndLoad(pane, symbol, m_row.chartType, group); !error.isEmpty())
                return error;
            // Record 1 is the oldest loaded day and sits on firstPoint; record i follows at
            // firstPoint + i - 1, so the fifth day is at firstPoint + 4.
            const std::int32_t firstPoint = startPoint(loaded()[1].Date, pane);
            INDICATOR_AddStyle(pane, group, colour);
            const std::int16_t series = INDICATOR_AddSeries(pane, group);
            for (int i = 1; i <= loaded().count(); ++i)
                addPoint(i, pane, group, series, firstPoint + i - 1, m_row.value(loaded()[i]).toDouble());
            addLabel(pane, group, series, symbol,
                     symbol + QStringLiteral(" - ") + QLatin1String(m_row.labelWord) + QStringLiteral(" ()"));
            return indicator_text::seriesList(group, {series});
        });
    }

    QString Filter(const QString& symbol, const QString& options) override
    {
        (void)options;
        return member("Filter", [&] {
            // Fetches the latest record by symbol instead of using the loaded ones, so no earlier
            // call of Indicator is needed. Without a record, the answer is the row's own error
            // text for that symbol.
            const auto latest = screening_record::latestPriceRecord(symbol);
            if (!latest)
                return screening_record::missingData(QLatin1String(m_row.missingText), symbol);
            return indicator_text::decimalText(m_row.value(*latest));
        });
    }

private:
    // A reference, not a copy: the row must outlive the object, so a temporary must not be passed
    // to the constructor.
    const DailyFieldRow& m_row;
};

} // namespace

void indicator_families::registerCloseAndVolume(IndicatorFactories& factories)
{
    // The lambda copies the pointer, not the loop variable, so it stays valid after the loop ends;
    // it points at kClose or kVolume.
    for (const DailyFieldRow* row : {&kClose, &kVolume})
        factories.add(QLatin1String(row->className), [row] { return std::make_unique<DailyFieldClass>(*row); });
}

} // namespace vd
