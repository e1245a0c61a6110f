/*
 * Asks for one duration and writes it as an options text; a stored text is checked by its first
 * word under the same rule. A failed entry gets one of two messages, so refusal looks at the
 * number again after accepts has turned it down.
 */
#include "vd/oscillators/OSCILLATOR_frmRateOfChange.h"

#include "vd/chart_items/indicator_text.h"

#include "vd/core/regional_settings.h"

#include <cmath>

namespace vd {

OSCILLATOR_frmRateOfChange::OSCILLATOR_frmRateOfChange()
    : OscillatorDialog(kFormName, QStringLiteral("Rate of Change"), {{"txtDuration", "Duration (days)", "21"}})
{
}

bool OSCILLATOR_frmRateOfChange::accepts(const QStringList& typed) { return dialog_checks::durationPasses(typed.value(0), 2); }

// Text that is no number or lies above the range gets the message of the
// range; a number below 2 the message of the least duration.
QString OSCILLATOR_frmRateOfChange::refusal(const QStringList& typed)
{
    const auto value = RegionalSettings::current().numericValue(typed.value(0));
    // The missing value is tested first, so the number is not read when there is none. Rounding
    // comes before the comparison: 32767.4 becomes 32767 and is not above the range, 32767.6
    // becomes 32768 and is.
    if (!value || std::nearbyint(*value) > 32767)
        return QStringLiteral(
            "The Duration for Rate of Change must be a whole number between 1 and 32767 (inclusive).");
    return QStringLiteral("The Duration for Rate of Change must be a whole number that is greater than 1.");
}

bool OSCILLATOR_frmRateOfChange::entriesPass() const { return accepts(entries()); }

QString OSCILLATOR_frmRateOfChange::refusalMessage() const { return refusal(entries()); }

QString OSCILLATOR_frmRateOfChange::refusalOf(const QString& options)
{
    const QStringList words = indicator_text::optionWords(options);
    // "21 days" gives "21".
    const QStringList typed{words.value(0)};
    return accepts(typed) ? QString() : refusal(typed);
}

QString OSCILLATOR_frmRateOfChange::InvokeOscillator()
{
    return invoke<OSCILLATOR_frmRateOfChange>("InvokeOscillator", [](const OSCILLATOR_frmRateOfChange& dialog) {
        return dialog.trimmed(0) + QStringLiteral(" days");
    });
}

} // namespace vd
