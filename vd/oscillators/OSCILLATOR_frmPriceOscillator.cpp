#include "vd/oscillators/OSCILLATOR_frmPriceOscillator.h"

namespace vd {

OSCILLATOR_frmPriceOscillator::OSCILLATOR_frmPriceOscillator()
    : OscillatorDialog(kFormName, QStringLiteral("Price Oscillator"),
                       {{"txtShortTermMA", "Short term MA (days)", "9"}, {"txtLongTermMA", "Long term MA (days)", "21"}})
{
}

bool OSCILLATOR_frmPriceOscillator::entriesPass() const
{
    return dialog_checks::durationPasses(box(0)->text(), 2) && dialog_checks::durationPasses(box(1)->text(), 2);
}

QString OSCILLATOR_frmPriceOscillator::refusalMessage() const
{
    return QStringLiteral("The Duration for both Momentums must be a whole number between 2 and 32767 (inclusive).");
}

QString OSCILLATOR_frmPriceOscillator::InvokeOptions()
{
    return invoke<OSCILLATOR_frmPriceOscillator>("InvokeOptions", [](const OSCILLATOR_frmPriceOscillator& dialog) {
        QString shorter = dialog.trimmed(0);
        QString longer = dialog.trimmed(1);
        dialog_checks::smallerFirst(shorter, longer);
        return QStringLiteral("Short Term MA, ") + shorter + QStringLiteral(" days. Long Term MA, ") + longer +
               QStringLiteral(" days.");
    });
}

} // namespace vd
