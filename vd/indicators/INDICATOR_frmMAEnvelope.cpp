/*
 * Asks for a duration and a percentage offset and writes them as the envelope's options text. The
 * offset is judged in the two-decimal form in which it will be stored, and that same form goes
 * into the text. Dialog entries and stored options both pass through accepts(), so a text made
 * here is judged by the same rules when it is read back.
 */
#include "vd/indicators/INDICATOR_frmMAEnvelope.h"

#include "vd/chart_items/indicator_text.h"
#include "vd/core/regional_settings.h"

#include <QLineEdit>

namespace vd {

namespace {
// The offset written with two decimals, when it lies above 0 and below 100
// in that form (99.999 becomes 100.00 and is refused).
std::optional<QString> offsetTyped(const QString& typed)
{
    const RegionalSettings& regional = RegionalSettings::current();
    const auto value = regional.numericValue(typed);
    // Tests the number as typed; 0 and 100 themselves are refused.
    if (!value || *value <= 0 || *value >= 100)
        return std::nullopt;
    const QString text = regional.formatFixed(*value, 2, false);
    const auto shown = regional.numericValue(text);
    // Rounding can carry a number onto a limit, so the written form is tested again: 0.004 passes
    // the first test, becomes 0.00 and is refused here.
    if (!shown || *shown <= 0 || *shown >= 100)
        return std::nullopt;
    return text;
}
} // namespace

INDICATOR_frmMAEnvelope::INDICATOR_frmMAEnvelope()
    : OptionsDialog(kFormName, QStringLiteral("Moving Average Envelope"),
                    {{"txtDuration", "Duration (days)", "21"}, {"txtOffset", "Offset (%)", "5"}})
{
}

bool INDICATOR_frmMAEnvelope::accepts(const QStringList& typed)
{
    return indicator_text::wholeNumberTyped(typed.value(0), 2, 32767) && offsetTyped(typed.value(1));
}

bool INDICATOR_frmMAEnvelope::entriesPass() const { return accepts(entries()); }

QString INDICATOR_frmMAEnvelope::refusalMessage() const { return refusal(); }

QString INDICATOR_frmMAEnvelope::refusal()
{
    return QStringLiteral("The Duration for a Moving Average Envelope must be a whole number between 2 and 32767 "
                          "(inclusive). The % offset must be between 0 and 100.");
}

QString INDICATOR_frmMAEnvelope::refusalTitle() const { return QStringLiteral("Duration Error"); }

QString INDICATOR_frmMAEnvelope::InvokeOptions()
{
    return invoke<INDICATOR_frmMAEnvelope>("InvokeOptions", [](const INDICATOR_frmMAEnvelope& dialog) {
        const auto duration = *indicator_text::wholeNumberTyped(dialog.box(0)->text(), 2, 32767);
        // The envelope indicator takes the duration from word 1 and the offset from word 4, and
        // cuts exactly two characters, the "%.", from the latter. A change of wording here has to
        // be matched there.
        return QStringLiteral("MA, ") + QString::number(duration) + QStringLiteral(" days. Offset, ") +
               *offsetTyped(dialog.box(1)->text()) + QStringLiteral("%.");
    });
}

} // namespace vd
