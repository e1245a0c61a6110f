// INDICATOR_ExponentialMA: each close blended with the simple average of
// the N records that end on it (alpha x close + (1 - alpha) x average), from
// record N + 1 on; drawn as a line and given for the newest record.
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_class.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/indicators/INDICATOR_frmExponentialMA.h"
#include "vd/indicators/indicator_families.h"
#include "vd/market_data/modFilters.h"

#include "platform/chart/chart_codes.h"

namespace vd {

namespace {

using namespace indicator_drawing;

const QString kItemName = QStringLiteral("Exp. MA");
const QString kFilterWords = QStringLiteral("EXPONENTIAL MOVING AVERAGE");

// The duration (word 0) and alpha (word 4) of an options text.
struct BlendOptions {
    // Kept beside the parsed values because the label shows words 0 and 4 as they were written.
    QStringList words;
    std::optional<std::int16_t> duration;
    std::optional<float> alpha;
    // Tests that both words could be read, not that they are non-zero, so an alpha of 0 still
    // counts as valid.
    bool valid() const { return duration && alpha; }
};

// Splits a text such as "21 days. Alpha factor, 0.1" into words: word 0 gives the duration 21 and
// word 4 the alpha 0.1. A word that does not parse leaves its optional empty, so callers must
// check valid() before they dereference either value.
BlendOptions readOptions(const QString& options)
{
    BlendOptions read;
    read.words = indicator_text::optionWords(options);
    read.duration = indicator_text::durationWord(read.words, 0);
    read.alpha = indicator_text::floatWord(read.words, 4);
    return read;
}

class ExponentialMAClass : public PricePaneClass {
public:
    ExponentialMAClass() : PricePaneClass("INDICATOR_ExponentialMA", 1, StyleColour::Fill) {}

    std::int32_t Operations() const override { return IndicatorKind::PricePaneAndScreening; }
    std::int32_t DefaultColour() const override { return 14; }
    QString Options() override
    {
        return member("Options", [&] { return INDICATOR_frmExponentialMA::InvokeOptions(); });
    }

    // Hands words 0 and 4 to the dialog's own check, in the order of its boxes, and answers an
    // empty string when they pass. value() yields an empty string for a missing word, so a short
    // options text never indexes out of range.
    QString refusedOptions(const QString& options) const override
    {
        const QStringList words = indicator_text::optionWords(options);
        return INDICATOR_frmExponentialMA::accepts({words.value(0), words.value(4)}) ? QString()
                                                                                      : INDICATOR_frmExponentialMA::refusal();
    }

    QString Indicator(std::int16_t pane, const QString& symbol, const QString& options, std::int16_t colour) override
    {
        return member("Indicator", [&] {
            const BlendOptions read = readOptions(options);
            std::int16_t group = 0;
            // Has to come first: the record count and the dates used below belong to the records
            // loaded here, and the group number is filled in for the calls that draw.
            if (const QString error = chooseGroupAndLoad(pane, symbol, platform::chart::ChartType::Line, group);
                !error.isEmpty())
                return error;
            if (const QString refused = refusedOptions(options); !refused.isEmpty())
                return indicator_text::refusedOptionsToken(symbol, options, refused);
            // The first blended value belongs to record N + 1, so a duration of 21 needs at least
            // 22 records. valid() stands first because the duration is dereferenced right after
            // it; the sum is done in int, so 32767 + 1 does not overflow.
            if (!read.valid() || loaded().count() < *read.duration + 1)
                return indicator_text::inadequateDataToken(symbol, kItemName, options);
            const int N = *read.duration;
            // Records count from 1. This is the point of record N, one before the first blended
            // value, which is why the loop adds i starting from 1: with N = 21, i = 1 puts record
            // 22 at firstPoint + 1.
            const std::int32_t firstPoint = startPoint(loaded()[N].Date, pane);
            INDICATOR_AddStyle(pane, group, colour);
            const std::int16_t series = INDICATOR_AddSeries(pane, group);
            const std::vector<double> values = INDICATOR_GenerateExpMAArray(N, *read.alpha);
            for (int i = 1; i <= static_cast<int>(values.size()); ++i) {
                const double value = values[static_cast<std::size_t>(i - 1)];
                // A value of exactly 0 gets no point. The position comes from i, so the points
                // after such a gap keep their places.
                if (value != 0)
                    addPoint(N + i, pane, group, series, firstPoint + i, value);
            }
            addLabel(pane, group, series, symbol,
                     symbol + QStringLiteral(" - ") + kItemName + QStringLiteral(" (") + read.words.value(0) + u':' +
                         read.words.value(4) + QStringLiteral(") "));
            return indicator_text::seriesList(group, {series});
        });
    }

    // Reads the newest N + 1 records, placeholder runs filled, as the chart
    // loads them: a stored placeholder's close of 0 takes no part.
    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            const BlendOptions read = readOptions(options);
            // The order matters: the duration is dereferenced only once valid() has held. N + 1
            // records are demanded because a shorter history gives no blended value for back() to
            // return.
            if (!read.valid() || !modFilters::FILTER_DetermineEnoughData(symbol, *read.duration + 1))
                return indicator_text::notEnoughDataText(symbol, kFilterWords, options);
            modFilters::FILTER_ReadStockdata(symbol, *read.duration + 1);
            return indicator_text::generalText(INDICATOR_GenerateExpMAArray(*read.duration, *read.alpha).back());
        });
    }

    // The blended value of every loaded record from N + 1 on.
    std::vector<double> INDICATOR_GenerateExpMAArray(int duration, float alpha) const
    {
        const std::vector<float> closes = loadedCloses();
        const std::vector<double> average = indicator_math::simpleMovingAverage(closes, duration);
        return indicator_math::exponentialBlend(closes, average, duration, alpha);
    }
};

} // namespace

void indicator_families::registerExponentialMA(IndicatorFactories& factories)
{
    // The key is the same text as the class name given to the constructor. Each call of the
    // factory makes a new object.
    factories.add(QStringLiteral("INDICATOR_ExponentialMA"), [] { return std::make_unique<ExponentialMAClass>(); });
}

} // namespace vd
