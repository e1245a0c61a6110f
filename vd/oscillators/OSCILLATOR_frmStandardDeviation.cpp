#include "vd/oscillators/OSCILLATOR_frmStandardDeviation.h"

namespace vd {

OSCILLATOR_frmStandardDeviation::OSCILLATOR_frmStandardDeviation()
    : OscillatorDialog(kFormName, QStringLiteral("Standard Deviation"), {{"txtDuration", "Duration (days)", "21"}})
{
}

bool OSCILLATOR_frmStandardDeviation::entriesPass() const
{
    return dialog_checks::durationPasses(box(0)->text(), 2);
}

QString OSCILLATOR_frmStandardDeviation::refusalMessage() const
{
    return QStringLiteral(
        "The Duration for a Standard Deviation must be a whole number between 2 and 32767 (inclusive).");
}

QString OSCILLATOR_frmStandardDeviation::InvokeOscillator()
{
    return invoke<OSCILLATOR_frmStandardDeviation>(
        "InvokeOscillator",
        [](const OSCILLATOR_frmStandardDeviation& dialog) { return dialog.trimmed(0) + QStringLiteral(" days."); });
}

} // namespace vd
