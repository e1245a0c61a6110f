#include "vd/oscillators/OSCILLATOR_frmAvgTrueRange.h"

#include "vd/core/regional_settings.h"

namespace vd {

OSCILLATOR_frmAvgTrueRange::OSCILLATOR_frmAvgTrueRange()
    : OscillatorDialog(kFormName, QStringLiteral("Average True Range"), {{"txtDuration", "Duration (days)", "14"}})
{
}

bool OSCILLATOR_frmAvgTrueRange::entriesPass() const { return dialog_checks::durationPasses(box(0)->text(), 2); }

// Text that is no number gets the message of the range; any number outside
// it, however large, the message of the least duration.
QString OSCILLATOR_frmAvgTrueRange::refusalMessage() const
{
    if (!RegionalSettings::current().numericValue(box(0)->text()))
        return QStringLiteral(
            "The Duration for Average True Range must be a whole number between 1 and 32767 (inclusive).");
    return QStringLiteral("The Duration for Average True Range must be a whole number that is greater than 1.");
}

QString OSCILLATOR_frmAvgTrueRange::InvokeOptions()
{
    return invoke<OSCILLATOR_frmAvgTrueRange>("InvokeOptions", [](const OSCILLATOR_frmAvgTrueRange& dialog) {
        return dialog.trimmed(0) + QStringLiteral(" days");
    });
}

} // namespace vd
