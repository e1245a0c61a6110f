// INDICATOR_MAEnvelope: two lines a fixed percentage above and below the
// simple moving average of the close (the average itself is not drawn).
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_class.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/indicators/INDICATOR_frmMAEnvelope.h"
#include "vd/indicators/indicator_families.h"

#include "platform/chart/chart_codes.h"

namespace vd {

namespace {

using namespace indicator_drawing;

// The offset as the dialog's box held it: the offset word ("5.00%.")
// without its "%."; empty when the word is shorter than that.
QString offsetEntry(const QStringList& words)
{
    // In "MA, 21 days. Offset, 5.00%." the offset is word 4, and cutting its last two characters
    // leaves "5.00". The size test also covers a missing word, for which value() gives an empty
    // string.
    const QString word = words.value(4);
    return word.size() < 2 ? QString() : word.chopped(2);
}

// The offset word as a fraction (0.05); none when it is not a number.
std::optional<double> offsetFraction(const QStringList& words)
{
    // An entry that is empty or not a number ends as nullopt, which Indicator reports as
    // inadequate data if the refusal check has not already stopped it.
    const auto percent = indicator_text::numberText(offsetEntry(words));
    if (!percent)
        return std::nullopt;
    return indicator_math::fifteenDigits(*percent / 100);
}

class MAEnvelopeClass : public PricePaneClass {
public:
    MAEnvelopeClass() : PricePaneClass("INDICATOR_MAEnvelope", 2, StyleColour::Fill) {}

    std::int32_t Operations() const override { return IndicatorKind::PricePaneOnly; }
    std::int32_t DefaultColour() const override { return 15; }
    QString Options() override
    {
        return member("Options", [&] { return INDICATOR_frmMAEnvelope::InvokeOptions(); });
    }

    // Passes the duration and the bare offset to the dialog's check in the order of its boxes. The
    // "%." has to come off first, since the dialog checks the number as typed into its box,
    // without that ending. An empty answer means accepted.
    QString refusedOptions(const QString& options) const override
    {
        const QStringList words = indicator_text::optionWords(options);
        return INDICATOR_frmMAEnvelope::accepts({words.value(1), offsetEntry(words)}) ? QString()
                                                                                       : INDICATOR_frmMAEnvelope::refusal();
    }

    QString Indicator(std::int16_t pane, const QString& symbol, const QString& options, std::int16_t colour) override
    {
        return member("Indicator", [&] {
            const QStringList words = indicator_text::optionWords(options);
            // The duration is word 1 here, because the options text opens with "MA,".
            const auto duration = indicator_text::durationWord(words, 1);
            const auto offset = offsetFraction(words);
            std::int16_t group = 0;
            if (const QString error = chooseGroupAndLoad(pane, symbol, platform::chart::ChartType::Line, group);
                !error.isEmpty())
                return error;
            if (const QString refused = refusedOptions(options); !refused.isEmpty())
                return indicator_text::refusedOptionsToken(symbol, options, refused);
            // N records are enough, as the first average falls on record N itself. Both optionals
            // are tested before the duration is dereferenced here and the offset further down.
            if (!duration || !offset || loaded().count() < *duration)
                return IndicatorToken::withMessage(
                    QStringLiteral("ERROR_MAEnvInadequateData"),
                    QStringLiteral("Cannot add ") + symbol +
                        QStringLiteral(" to the chart, there is an inadequate amount of data in the data file to "
                                       "calculate a MA Envelope with these options (") +
                        options + u')');
            const int N = *duration;
            // The point of record N, which carries the first average; the loop therefore adds l
            // starting from 0.
            const std::int32_t firstPoint = startPoint(loaded()[N].Date, pane);
            INDICATOR_AddStyle(pane, group, colour);
            // The number given back is used for the lower line and the one just before it for the
            // upper line. The points, the labels and the returned list all rely on the two being
            // neighbours.
            const std::int16_t lowerSeries = INDICATOR_AddSeries(pane, group);
            const std::vector<double> average = indicator_math::simpleMovingAverage(loadedCloses(), N);
            // The lines run index for index with the average: an average of 100 with an offset of
            // 0.05 gives 105 above and 95 below.
            const indicator_math::Envelope lines = indicator_math::envelopeLines(average, *offset);
            for (std::size_t l = 0; l < average.size(); ++l) {
                // An average of exactly 0 leaves a gap in both lines. Record and point are worked
                // out from l, so skipping an element does not shift the later ones.
                if (average[l] == 0)
                    continue;
                // With N = 21, element 0 is record 21 at firstPoint and element 3 is record 24 at
                // firstPoint + 3.
                const int record = N + static_cast<int>(l);
                const std::int32_t point = firstPoint + static_cast<std::int32_t>(l);
                addPoint(record, pane, group, lowerSeries - 1, point, lines.upper[l]);
                addPoint(record, pane, group, lowerSeries, point, lines.lower[l]);
            }
            // The bracket stays open so that each label can close it with its own letter, as in
            // "MA Env. (21:5.00%. L): ". Word 4 keeps its "%." here.
            const QString name = symbol + QStringLiteral(" - MA Env. (") + words.value(1) + u':' + words.value(4);
            addLabel(pane, group, lowerSeries, symbol, name + QStringLiteral(" L): "));
            addLabel(pane, group, lowerSeries - 1, symbol, name + QStringLiteral(" U): "));
            return indicator_text::seriesList(group, {lowerSeries - 1, lowerSeries});
        });
    }
};

} // namespace

void indicator_families::registerMAEnvelope(IndicatorFactories& factories)
{
    // Registered under the class name; every object asked for is a fresh one.
    factories.add(QStringLiteral("INDICATOR_MAEnvelope"), [] { return std::make_unique<MAEnvelopeClass>(); });
}

} // namespace vd
