/*
 * Asks for the duration and two extreme levels on the negative %R scale, and writes them as an
 * options text with the lower level first. A stored text is read back by word position into the
 * order of the boxes, upper level first, and checked by the same rule.
 */
#include "vd/oscillators/OSCILLATOR_frmWilliamsR.h"

#include "vd/chart_items/indicator_text.h"

namespace vd {

OSCILLATOR_frmWilliamsR::OSCILLATOR_frmWilliamsR()
    : OscillatorDialog(kFormName, QStringLiteral("Williams %R"),
                       {{"txtDuration", "Duration (days)", "14"},
                        {"txtTopLevel", "Upper extreme", "-20"},
                        {"txtBottomLevel", "Lower extreme", "-80"}})
{
}

// Durations from 2 pass: %R is sound over two days, and options texts that
// hold 2 stay valid.
bool OSCILLATOR_frmWilliamsR::accepts(const QStringList& typed)
{
    // The bounds go in ascending order, -100 then 0; the defaults -20 and -80 lie within them.
    return dialog_checks::durationPasses(typed.value(0), 2) && dialog_checks::levelPasses(typed.value(1), -100, 0) &&
           dialog_checks::levelPasses(typed.value(2), -100, 0);
}

QString OSCILLATOR_frmWilliamsR::refusal(const QStringList&)
{
    return QStringLiteral("The Duration for Williams %R must be a whole number between 3 and 32767 (inclusive). Both "
                          "the Upper and Lower Extreme levels must be between 0 and -100 (inclusive).");
}

bool OSCILLATOR_frmWilliamsR::entriesPass() const { return accepts(entries()); }

QString OSCILLATOR_frmWilliamsR::refusalMessage() const { return refusal(entries()); }

QString OSCILLATOR_frmWilliamsR::refusalOf(const QString& options)
{
    const QStringList words = indicator_text::optionWords(options);
    // "14 days. Extremes, -80 & -20" has 14 at word 0, -80 at 3 and -20 at 5; the minus sign
    // belongs to its word.
    const QStringList typed{words.value(0), words.value(5), words.value(3)};
    return accepts(typed) ? QString() : refusal(typed);
}

QString OSCILLATOR_frmWilliamsR::InvokeOptions()
{
    return invoke<OSCILLATOR_frmWilliamsR>("InvokeOptions", [](const OSCILLATOR_frmWilliamsR& dialog) {
        // Box 2, the lower level, is passed before box 1 to give that order.
        return dialog.trimmed(0) + dialog_checks::extremesText(dialog.trimmed(2), dialog.trimmed(1));
    });
}

} // namespace vd
