#include "vd/oscillators/OSCILLATOR_frmRSI.h"

namespace vd {

OSCILLATOR_frmRSI::OSCILLATOR_frmRSI()
    : OscillatorDialog(kFormName, QStringLiteral("Relative Strength Index"),
                       {{"txtDuration", "Duration (days)", "14"},
                        {"txtTopLevel", "Upper extreme", "70"},
                        {"txtBottomLevel", "Lower extreme", "30"}})
{
}

bool OSCILLATOR_frmRSI::entriesPass() const
{
    return dialog_checks::durationPasses(box(0)->text(), 2) && dialog_checks::levelPasses(box(1)->text(), 0, 100) &&
           dialog_checks::levelPasses(box(2)->text(), 0, 100);
}

QString OSCILLATOR_frmRSI::refusalMessage() const
{
    return QStringLiteral("The Duration for RSI must be a whole number that is greater than 1. Both the Upper and "
                          "Lower Extreme levels must be between 0 and 100 (inclusive).");
}

QString OSCILLATOR_frmRSI::InvokeOscillator()
{
    return invoke<OSCILLATOR_frmRSI>("InvokeOscillator", [](const OSCILLATOR_frmRSI& dialog) {
        return dialog.trimmed(0) + dialog_checks::extremesText(dialog.trimmed(2), dialog.trimmed(1));
    });
}

} // namespace vd
