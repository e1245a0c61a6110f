// INDICATOR_BollingerBands: the simple moving average of the close and the
// bands K population standard deviations above and below it.
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_class.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/indicators/INDICATOR_frmBollingerBands.h"
#include "vd/indicators/indicator_families.h"

#include "platform/chart/chart_codes.h"

#include <cmath>

namespace vd {

namespace {

using namespace indicator_drawing;

const QString kItemName = QStringLiteral("Bol. Bands");

// Word 6 as the band width: the float rounded half to even (2.5 gives 2).
std::optional<std::int16_t> bandWidth(const QStringList& words)
{
    const auto width = indicator_text::floatWord(words, 6);
    if (!width)
        return std::nullopt;
    const double rounded = std::nearbyint(static_cast<double>(*width));
    // The range is tested before the cast, because converting a double beyond the range of int16
    // is undefined. 32767.5 rounds to 32768 and is refused.
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// Draws the average and its two bands as three series of one group in a price pane. Word 0 of the
// options is the window length and word 6 the band width.
class BollingerBandsClass : public PricePaneClass {
public:
    BollingerBandsClass() : PricePaneClass("INDICATOR_BollingerBands", 3, StyleColour::Fill) {}

    std::int32_t Operations() const override { return IndicatorKind::PricePaneOnly; }
    std::int32_t DefaultColour() const override { return 24; }
    QString Options() override
    {
        return member("Options", [&] { return INDICATOR_frmBollingerBands::InvokeOptions(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        // value() gives an empty string for a word that is absent, so a short option text reaches
        // accepts() without an index out of range.
        const QStringList words = indicator_text::optionWords(options);
        return INDICATOR_frmBollingerBands::accepts({words.value(0), words.value(6)}) ? QString()
                                                                                       : INDICATOR_frmBollingerBands::refusal();
    }

    QString Indicator(std::int16_t pane, const QString& symbol, const QString& options, std::int16_t colour) override
    {
        return member("Indicator", [&] {
            const QStringList words = indicator_text::optionWords(options);
            // Both words are parsed here but judged later: a loading error is returned first, then
            // refused options, and only then a missing number or too little data.
            const auto duration = indicator_text::durationWord(words, 0);
            const auto width = bandWidth(words);
            std::int16_t group = 0;
            if (const QString error = chooseGroupAndLoad(pane, symbol, platform::chart::ChartType::Line, group);
                !error.isEmpty())
                return error;
            if (const QString refused = refusedOptions(options); !refused.isEmpty())
                return indicator_text::refusedOptionsToken(symbol, options, refused);
            // The optionals are tested first, so the count is compared only with a real duration.
            // A window of 20 needs at least 21 loaded records, which also keeps the access to
            // record N below within the data.
            if (!duration || !width || loaded().count() < *duration + 1)
                return indicator_text::inadequateDataToken(symbol, kItemName, options);
            const int N = *duration;
            // The first average belongs to record N, so its date fixes where the series start in
            // the pane.
            const std::int32_t firstPoint = startPoint(loaded()[N].Date, pane);
            INDICATOR_AddStyle(pane, group, colour);
            // The number returned is used as the last of the three series: when c is 3, the
            // average is 1, the upper band 2 and the lower band 3.
            const std::int16_t c = INDICATOR_AddSeries(pane, group);
            const std::vector<float> closes = loadedCloses();
            const std::vector<double> average = indicator_math::simpleMovingAverage(closes, N);
            const std::vector<double> deviation = indicator_math::windowDeviation(closes, average, N);
            // The three vectors share one index. An average of 50 with a deviation of 2 and a
            // width of 2 gives bands at 54 and 46.
            const indicator_math::Bands bands = indicator_math::bollingerBands(average, deviation, *width);
            for (std::size_t l = 0; l < average.size(); ++l) {
                // A zero average leaves a gap in all three series. Record and point are computed
                // from l, so later values keep their places: with N = 20, l = 5 is record 25
                // whatever was skipped.
                if (average[l] == 0)
                    continue;
                const int record = N + static_cast<int>(l);
                const std::int32_t point = firstPoint + static_cast<std::int32_t>(l);
                addPoint(record, pane, group, c - 2, point, average[l]);
                addPoint(record, pane, group, c - 1, point, bands.upper[l]);
                addPoint(record, pane, group, c, point, bands.lower[l]);
            }
            // The bracket stays open here and is closed by each label's ending, as in "XYZ - Bol.
            // Bands (20:2 MA): ". The width is shown as written in the options, not as rounded.
            const QString name =
                symbol + QStringLiteral(" - ") + kItemName + QStringLiteral(" (") + words.value(0) + u':' + words.value(6);
            addLabel(pane, group, c - 2, symbol, name + QStringLiteral(" MA): "));
            addLabel(pane, group, c - 1, symbol, name + QStringLiteral(" U): "));
            addLabel(pane, group, c, symbol, name + QStringLiteral(" L): "));
            return indicator_text::seriesList(group, {c - 2, c - 1, c});
        });
    }
};

} // namespace

void indicator_families::registerBollingerBands(IndicatorFactories& factories)
{
    // Each call of the factory makes a new object, owned by the caller.
    factories.add(QStringLiteral("INDICATOR_BollingerBands"), [] { return std::make_unique<BollingerBandsClass>(); });
}

} // namespace vd
