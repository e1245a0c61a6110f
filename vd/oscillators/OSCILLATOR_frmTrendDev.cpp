#include "vd/oscillators/OSCILLATOR_frmTrendDev.h"

namespace vd {

OSCILLATOR_frmTrendDev::OSCILLATOR_frmTrendDev()
    : OscillatorDialog(kFormName, QStringLiteral("Trend Deviation"), {{"txtDuration", "Duration (days)", "21"}})
{
}

bool OSCILLATOR_frmTrendDev::entriesPass() const { return dialog_checks::durationPasses(box(0)->text(), 2); }

QString OSCILLATOR_frmTrendDev::refusalMessage() const
{
    return QStringLiteral(
        "The Duration for a Trend Deviation must be a whole number between 2 and 32767 (inclusive).");
}

QString OSCILLATOR_frmTrendDev::InvokeOptions()
{
    return invoke<OSCILLATOR_frmTrendDev>("InvokeOptions", [](const OSCILLATOR_frmTrendDev& dialog) {
        return dialog.trimmed(0) + QStringLiteral(" days.");
    });
}

} // namespace vd
