// INDICATOR_HiLoOpenClose: each loaded day's high, low, open and close as
// one bar or candlestick item (four data series of one logical series).
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_class.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/charting/charting_context.h"
#include "vd/indicators/INDICATOR_frmHiLoOpenClose.h"
#include "vd/indicators/indicator_families.h"

#include "platform/chart/chart_codes.h"

namespace vd {

namespace {

using namespace indicator_drawing;

class HiLoOpenCloseClass : public PricePaneClass {
public:
    HiLoOpenCloseClass() : PricePaneClass("INDICATOR_HiLoOpenClose", 1, StyleColour::Fill) {}

    std::int32_t Operations() const override { return IndicatorKind::PricePaneOnly; }
    std::int32_t DefaultColour() const override { return 22; }

    QString Options() override
    {
        // The two names are the options text that Indicator later receives, and "CandleStick" is
        // compared there letter for letter, so both places must change together. The dialog's -1
        // falls to the default case and becomes the cancel token.
        return member("Options", [&] {
            switch (INDICATOR_frmHiLoOpenClose::InvokeOptions()) {
            case 0:
                return QStringLiteral("Bar");
            case 1:
                return QStringLiteral("CandleStick");
            default:
                return IndicatorToken::Cancel;
            }
        });
    }

    QString Indicator(std::int16_t pane, const QString& symbol, const QString& options, std::int16_t colour) override
    {
        return member("Indicator", [&] {
            // Only the exact text "CandleStick" selects candles; any other text, an empty one
            // included, draws bars.
            const std::int16_t chartType = options == QLatin1String("CandleStick") ? platform::chart::ChartType::Candle
                                                                                  : platform::chart::ChartType::HiLoOpenClose;
            std::int16_t group = 0;
            if (const QString error = chooseGroupAndLoad(pane, symbol, chartType, group); !error.isEmpty())
                return error;
            // Records count from 1, so this is the oldest loaded day. Day i is then drawn at
            // firstPoint + i - 1, which leaves the first day on firstPoint itself.
            const std::int32_t firstPoint = startPoint(loaded()[1].Date, pane);
            INDICATOR_AddStyle(pane, group, colour);
            modIndicators::INDICATOR_AddLogicalSeries(pane, group);
            const ChartGroupCounters& counters = paneState(pane).group(group);
            // Read after the logical series has been added, because k must be the last of its four
            // data series. With a count of 4, the high goes to series 1, the low to 2, the open to
            // 3 and the close to 4.
            const std::int32_t k = counters.SeriesCount;
            for (int i = 1; i <= loaded().count(); ++i) {
                const PriceRecord& day = loaded()[i];
                // The order decides which series each price lands in, from k - 3 for the high to k
                // for the close.
                const float values[4] = {day.High, day.Low, day.Open, day.Close};
                for (int s = 0; s < 4; ++s)
                    addPoint(i, pane, group, k - 3 + s, firstPoint + i - 1, indicator_math::sevenDigits(values[s]));
            }
            // The label goes by the count of bar items rather than by a series number, and the
            // list returned names only k, the last of the four series.
            addLabel(pane, group, counters.BarItemCount, symbol, symbol + QStringLiteral(" - HiLoOpnCls()"));
            return indicator_text::seriesList(group, {k});
        });
    }
};

} // namespace

void indicator_families::registerHiLoOpenClose(IndicatorFactories& factories)
{
    factories.add(QStringLiteral("INDICATOR_HiLoOpenClose"), [] { return std::make_unique<HiLoOpenCloseClass>(); });
}

} // namespace vd
