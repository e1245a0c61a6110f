/*
 * Asks for the %K and %D periods, two extreme levels and the slow or fast mode, and writes them as
 * an options text with fixed word positions. The check of a stored text collects the four numbers
 * by position, puts them in the order of the boxes and applies the boxes' rule; the mode word is
 * not part of that check.
 */
#include "vd/oscillators/OSCILLATOR_frmStochastics.h"

#include "vd/chart_items/indicator_text.h"

namespace vd {

OSCILLATOR_frmStochastics::OSCILLATOR_frmStochastics()
    : OscillatorDialog(kFormName, QStringLiteral("Stochastics"),
                       {{"txtKPeriod", "%K period (days)", "21"},
                        {"txtDPeriod", "%D period (days)", "3"},
                        {"txtTopLevel", "Upper extreme", "70"},
                        {"txtBottomLevel", "Lower extreme", "30"}},
                       Tick{"chkSlowStachastics", "Slow stochastics"})
{
}

bool OSCILLATOR_frmStochastics::accepts(const QStringList& typed)
{
    return dialog_checks::durationPasses(typed.value(0), 3) && dialog_checks::durationPasses(typed.value(1), 3) &&
           dialog_checks::levelPasses(typed.value(2), 0, 100) && dialog_checks::levelPasses(typed.value(3), 0, 100);
}

QString OSCILLATOR_frmStochastics::refusal(const QStringList&)
{
    return QStringLiteral("The Duration for both %K and %D must be a whole number between 3 and 32767 (inclusive). "
                          "Both the Upper and Lower Extreme levels must be between 0 and 100 (inclusive).");
}

bool OSCILLATOR_frmStochastics::entriesPass() const { return accepts(entries()); }

QString OSCILLATOR_frmStochastics::refusalMessage() const { return refusal(entries()); }

QString OSCILLATOR_frmStochastics::refusalOf(const QString& options)
{
    const QStringList words = indicator_text::optionWords(options);
    // In "Fast - %K Period, 21 days. %D Period, 3 days. Extremes, 30 & 70" the words counted from
    // 0 give 21 at 4, 3 at 8, 30 at 11 and 70 at 13. The upper level, word 13, goes before the
    // lower.
    const QStringList typed{words.value(4), words.value(8), words.value(13), words.value(11)};
    return accepts(typed) ? QString() : refusal(typed);
}

QString OSCILLATOR_frmStochastics::InvokeOptions()
{
    return invoke<OSCILLATOR_frmStochastics>("InvokeOptions", [](const OSCILLATOR_frmStochastics& dialog) {
        // "Slow" and "Fast" are one word each, so the mode does not shift the numbers behind it.
        // The lower level is passed first.
        return (dialog.ticked() ? QStringLiteral("Slow") : QStringLiteral("Fast")) +
               QStringLiteral(" - %K Period, ") + dialog.trimmed(0) + QStringLiteral(" days. %D Period, ") +
               dialog.trimmed(1) + dialog_checks::extremesText(dialog.trimmed(3), dialog.trimmed(2));
    });
}

} // namespace vd
