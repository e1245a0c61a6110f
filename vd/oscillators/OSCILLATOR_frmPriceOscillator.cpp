/*
 * Asks for two moving-average periods and writes them, smaller first, into an options text with
 * fixed word positions. The check of a stored text picks the periods out by those positions and
 * applies the rule the boxes are held to, so the wording and the indices depend on each other.
 */
#include "vd/oscillators/OSCILLATOR_frmPriceOscillator.h"

#include "vd/chart_items/indicator_text.h"

namespace vd {

OSCILLATOR_frmPriceOscillator::OSCILLATOR_frmPriceOscillator()
    : OscillatorDialog(kFormName, QStringLiteral("Price Oscillator"),
                       {{"txtShortTermMA", "Short term MA (days)", "9"}, {"txtLongTermMA", "Long term MA (days)", "21"}})
{
}

bool OSCILLATOR_frmPriceOscillator::accepts(const QStringList& typed)
{
    return dialog_checks::durationPasses(typed.value(0), 2) && dialog_checks::durationPasses(typed.value(1), 2);
}

QString OSCILLATOR_frmPriceOscillator::refusal(const QStringList&)
{
    return QStringLiteral("The Duration for both Momentums must be a whole number between 2 and 32767 (inclusive).");
}

bool OSCILLATOR_frmPriceOscillator::entriesPass() const { return accepts(entries()); }

QString OSCILLATOR_frmPriceOscillator::refusalMessage() const { return refusal(entries()); }

QString OSCILLATOR_frmPriceOscillator::refusalOf(const QString& options)
{
    const QStringList words = indicator_text::optionWords(options);
    // In "Short Term MA, 9 days. Long Term MA, 21 days." word 3 is 9 and word 8 is 21, counted
    // from 0.
    const QStringList typed{words.value(3), words.value(8)};
    return accepts(typed) ? QString() : refusal(typed);
}

QString OSCILLATOR_frmPriceOscillator::InvokeOptions()
{
    return invoke<OSCILLATOR_frmPriceOscillator>("InvokeOptions", [](const OSCILLATOR_frmPriceOscillator& dialog) {
        QString shorter = dialog.trimmed(0);
        QString longer = dialog.trimmed(1);
        // Entries of 21 and 9 are written as 9 and 21, so a reader of the text can take the first
        // period as the shorter.
        dialog_checks::smallerFirst(shorter, longer);
        return QStringLiteral("Short Term MA, ") + shorter + QStringLiteral(" days. Long Term MA, ") + longer +
               QStringLiteral(" days.");
    });
}

} // namespace vd
