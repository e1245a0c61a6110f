/*
 * Asks for the momentum duration and, when the box is ticked, for a smoothing duration through the
 * moving-average dialog, then joins both into one options text. A stored text is checked in the
 * same two parts, the smoothing by the moving-average dialog's rule and the momentum duration by
 * this one's.
 */
#include "vd/oscillators/OSCILLATOR_frmMomentum.h"

#include "vd/chart_items/indicator_text.h"

#include "vd/indicators/INDICATOR_frmMovingAverage.h"

namespace vd {

OSCILLATOR_frmMomentum::OSCILLATOR_frmMomentum()
    : OscillatorDialog(kFormName, QStringLiteral("Momentum"), {{"txtDuration", "Duration (days)", "21"}},
                       Tick{"chkUseMovingAverage", "Smooth with a moving average"})
{
}

bool OSCILLATOR_frmMomentum::accepts(const QStringList& typed) { return dialog_checks::durationPasses(typed.value(0), 2); }

QString OSCILLATOR_frmMomentum::refusal(const QStringList&)
{
    return QStringLiteral("The Duration for Momentum must be a whole number between 2 and 32767 (inclusive).");
}

bool OSCILLATOR_frmMomentum::entriesPass() const { return accepts(entries()); }

QString OSCILLATOR_frmMomentum::refusalMessage() const { return refusal(entries()); }

QString OSCILLATOR_frmMomentum::refusalOf(const QString& options)
{
    // "21 days, Smoothed with 10 days Moving Average" has 21 at word 0, "Smoothed" at 2 and 10 at
    // 4. The smoothing is checked first, so its message wins when both durations fail.
    const QStringList words = indicator_text::optionWords(options);
    // A smoothed momentum also holds the moving-average dialog's duration.
    if (words.value(2) == QLatin1String("Smoothed") && !INDICATOR_frmMovingAverage::accepts({words.value(4)}))
        return INDICATOR_frmMovingAverage::refusal();
    const QStringList typed{words.value(0)};
    return accepts(typed) ? QString() : refusal(typed);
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
        // The fixed wording puts the smoothing duration at word 4, where refusalOf looks for it;
        // trimming keeps stray spaces out of the joined text.
        return dialog.trimmed(0) + QStringLiteral(" days, Smoothed with ") + average.trimmed() +
               QStringLiteral(" Moving Average");
    });
}

} // namespace vd
