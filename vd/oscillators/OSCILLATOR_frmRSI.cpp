/*
 * Asks for the duration and two extreme levels, writes them as an options text, and checks stored
 * texts by the rule used for the boxes. The boxes hold the upper level before the lower, while the
 * text holds the lower first, so both directions of the conversion swap the pair.
 */
#include "vd/oscillators/OSCILLATOR_frmRSI.h"

#include "vd/chart_items/indicator_text.h"

namespace vd {

OSCILLATOR_frmRSI::OSCILLATOR_frmRSI()
    : OscillatorDialog(kFormName, QStringLiteral("Relative Strength Index"),
                       {{"txtDuration", "Duration (days)", "14"},
                        {"txtTopLevel", "Upper extreme", "70"},
                        {"txtBottomLevel", "Lower extreme", "30"}})
{
}

bool OSCILLATOR_frmRSI::accepts(const QStringList& typed)
{
    return dialog_checks::durationPasses(typed.value(0), 2) && dialog_checks::levelPasses(typed.value(1), 0, 100) &&
           dialog_checks::levelPasses(typed.value(2), 0, 100);
}

QString OSCILLATOR_frmRSI::refusal(const QStringList&)
{
    return QStringLiteral("The Duration for RSI must be a whole number that is greater than 1. Both the Upper and "
                          "Lower Extreme levels must be between 0 and 100 (inclusive).");
}

bool OSCILLATOR_frmRSI::entriesPass() const { return accepts(entries()); }

QString OSCILLATOR_frmRSI::refusalMessage() const { return refusal(entries()); }

QString OSCILLATOR_frmRSI::refusalOf(const QString& options)
{
    const QStringList words = indicator_text::optionWords(options);
    // "14 days. Extremes, 30 & 70" has 14 at word 0, 30 at 3 and 70 at 5; word 5 goes first to
    // match the order of the boxes.
    const QStringList typed{words.value(0), words.value(5), words.value(3)};
    return accepts(typed) ? QString() : refusal(typed);
}

QString OSCILLATOR_frmRSI::InvokeOscillator()
{
    return invoke<OSCILLATOR_frmRSI>("InvokeOscillator", [](const OSCILLATOR_frmRSI& dialog) {
        // Box 2 is the lower level and box 1 the upper.
        return dialog.trimmed(0) + dialog_checks::extremesText(dialog.trimmed(2), dialog.trimmed(1));
    });
}

} // namespace vd
