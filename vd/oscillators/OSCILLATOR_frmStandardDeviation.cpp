/*
 * Asks for one duration and writes it as an options text, and checks the duration at the start of
 * a stored text by the same rule. Box entries and stored words both reach accepts as a list with
 * the duration at index 0.
 */
#include "vd/oscillators/OSCILLATOR_frmStandardDeviation.h"

#include "vd/chart_items/indicator_text.h"

namespace vd {

OSCILLATOR_frmStandardDeviation::OSCILLATOR_frmStandardDeviation()
    : OscillatorDialog(kFormName, QStringLiteral("Standard Deviation"), {{"txtDuration", "Duration (days)", "21"}})
{
}

bool OSCILLATOR_frmStandardDeviation::accepts(const QStringList& typed)
{
    return dialog_checks::durationPasses(typed.value(0), 2);
}

QString OSCILLATOR_frmStandardDeviation::refusal(const QStringList&)
{
    return QStringLiteral(
        "The Duration for a Standard Deviation must be a whole number between 2 and 32767 (inclusive).");
}

bool OSCILLATOR_frmStandardDeviation::entriesPass() const { return accepts(entries()); }

QString OSCILLATOR_frmStandardDeviation::refusalMessage() const { return refusal(entries()); }

QString OSCILLATOR_frmStandardDeviation::refusalOf(const QString& options)
{
    const QStringList words = indicator_text::optionWords(options);
    // "21 days." gives "21"; with no words at all, value() answers an empty entry and the check
    // still runs.
    const QStringList typed{words.value(0)};
    return accepts(typed) ? QString() : refusal(typed);
}

QString OSCILLATOR_frmStandardDeviation::InvokeOscillator()
{
    // The number must stay the first word, as refusalOf reads it from there.
    return invoke<OSCILLATOR_frmStandardDeviation>(
        "InvokeOscillator",
        [](const OSCILLATOR_frmStandardDeviation& dialog) { return dialog.trimmed(0) + QStringLiteral(" days."); });
}

} // namespace vd
