#include "vd/oscillators/OSCILLATOR_frmMomentum.h"

#include "vd/indicators/INDICATOR_frmMovingAverage.h"

namespace vd {

OSCILLATOR_frmMomentum::OSCILLATOR_frmMomentum()
    : OscillatorDialog(kFormName, QStringLiteral("Momentum"), {{"txtDuration", "Duration (days)", "21"}},
                       Tick{"chkUseMovingAverage", "Smooth with a moving average"})
{
}

bool OSCILLATOR_frmMomentum::entriesPass() const { return dialog_checks::durationPasses(box(0)->text(), 2); }

QString OSCILLATOR_frmMomentum::refusalMessage() const
{
    return QStringLiteral("The Duration for Momentum must be a whole number between 2 and 32767 (inclusive).");
}

QString OSCILLATOR_frmMomentum::InvokeOscillator()
{
    return invoke<OSCILLATOR_frmMomentum>("InvokeOscillator", [](const OSCILLATOR_frmMomentum& dialog) {
        if (!dialog.ticked())
            return dialog.trimmed(0) + QStringLiteral(" days");
        // The smoothing duration comes from the moving-average dialog; leaving
        // that one cancels the whole choice.
        const QString average = INDICATOR_frmMovingAverage::InvokeOptions();
        if (average == IndicatorToken::Cancel)
            return average;
        return dialog.trimmed(0) + QStringLiteral(" days, Smoothed with ") + average.trimmed() +
               QStringLiteral(" Moving Average");
    });
}

} // namespace vd
