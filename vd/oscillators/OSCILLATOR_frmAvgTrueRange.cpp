/*
 * Asks for the averaging duration in a one-box dialog, writes it as an options text, and judges
 * the duration in a stored options text. Both the boxes' entries and the stored words pass through
 * accepts and refusal, so a change to either of these affects both paths.
 */
#include "vd/oscillators/OSCILLATOR_frmAvgTrueRange.h"

#include "vd/chart_items/indicator_text.h"

#include "vd/core/regional_settings.h"

namespace vd {

OSCILLATOR_frmAvgTrueRange::OSCILLATOR_frmAvgTrueRange()
    : OscillatorDialog(kFormName, QStringLiteral("Average True Range"), {{"txtDuration", "Duration (days)", "14"}})
{
}

bool OSCILLATOR_frmAvgTrueRange::accepts(const QStringList& typed) { return dialog_checks::durationPasses(typed.value(0), 2); }

// Text that is no number gets the message of the range; any number outside
// it, however large, the message of the least duration.
QString OSCILLATOR_frmAvgTrueRange::refusal(const QStringList& typed)
{
    // "abc" gets the message of the range, while 1 is a number and gets the one of the least
    // duration.
    if (!RegionalSettings::current().numericValue(typed.value(0)))
        return QStringLiteral(
            "The Duration for Average True Range must be a whole number between 1 and 32767 (inclusive).");
    return QStringLiteral("The Duration for Average True Range must be a whole number that is greater than 1.");
}

bool OSCILLATOR_frmAvgTrueRange::entriesPass() const { return accepts(entries()); }

QString OSCILLATOR_frmAvgTrueRange::refusalMessage() const { return refusal(entries()); }

QString OSCILLATOR_frmAvgTrueRange::refusalOf(const QString& options)
{
    const QStringList words = indicator_text::optionWords(options);
    // The text starts with the duration, so "14 days" gives "14"; value() answers an empty entry,
    // not an error, when there are no words.
    const QStringList typed{words.value(0)};
    return accepts(typed) ? QString() : refusal(typed);
}

QString OSCILLATOR_frmAvgTrueRange::InvokeOptions()
{
    return invoke<OSCILLATOR_frmAvgTrueRange>("InvokeOptions", [](const OSCILLATOR_frmAvgTrueRange& dialog) {
        return dialog.trimmed(0) + QStringLiteral(" days");
    });
}

} // namespace vd
