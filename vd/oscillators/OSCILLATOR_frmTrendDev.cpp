/*
 * Asks for the duration of the moving average and writes it as an options text; a stored text is
 * checked by its first word. One rule and one message serve both the box and the stored text.
 */
#include "vd/oscillators/OSCILLATOR_frmTrendDev.h"

#include "vd/chart_items/indicator_text.h"

namespace vd {

OSCILLATOR_frmTrendDev::OSCILLATOR_frmTrendDev()
    : OscillatorDialog(kFormName, QStringLiteral("Trend Deviation"), {{"txtDuration", "Duration (days)", "21"}})
{
}

bool OSCILLATOR_frmTrendDev::accepts(const QStringList& typed) { return dialog_checks::durationPasses(typed.value(0), 2); }

QString OSCILLATOR_frmTrendDev::refusal(const QStringList&)
{
    return QStringLiteral(
        "The Duration for a Trend Deviation must be a whole number between 2 and 32767 (inclusive).");
}

bool OSCILLATOR_frmTrendDev::entriesPass() const { return accepts(entries()); }

QString OSCILLATOR_frmTrendDev::refusalMessage() const { return refusal(entries()); }

QString OSCILLATOR_frmTrendDev::refusalOf(const QString& options)
{
    const QStringList words = indicator_text::optionWords(options);
    // "21 days." gives "21", set at index 0 where accepts expects the duration.
    const QStringList typed{words.value(0)};
    return accepts(typed) ? QString() : refusal(typed);
}

QString OSCILLATOR_frmTrendDev::InvokeOptions()
{
    return invoke<OSCILLATOR_frmTrendDev>("InvokeOptions", [](const OSCILLATOR_frmTrendDev& dialog) {
        // Words may be added behind the number but not before it, or refusalOf would check the
        // wrong word.
        return dialog.trimmed(0) + QStringLiteral(" days.");
    });
}

} // namespace vd
