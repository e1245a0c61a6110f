/*
 * Asks for a duration and an alpha factor and turns them into the options text of the exponential
 * average. accepts() is the single check behind both the dialog and the indicator's refusal of
 * stored options. InvokeOptions() parses the boxes with the same helpers as accepts(), so what
 * passed the check can be read again.
 */
#include "vd/indicators/INDICATOR_frmExponentialMA.h"

#include "vd/chart_items/indicator_text.h"
#include "vd/core/regional_settings.h"

#include <QLineEdit>

namespace vd {

namespace {
// Both ends are allowed: 0 and 1 pass, while 1.01, a negative number or text that is not a number
// gives nullopt.
std::optional<double> factorTyped(const QString& typed)
{
    const auto value = RegionalSettings::current().numericValue(typed);
    if (!value || *value < 0 || *value > 1)
        return std::nullopt;
    return value;
}
} // namespace

INDICATOR_frmExponentialMA::INDICATOR_frmExponentialMA()
    : OptionsDialog(kFormName, QStringLiteral("Exponential Moving Average"),
                    {{"txtDuration", "Duration (days)", "21"}, {"txtFactor", "Alpha factor", "0.10"}})
{
}

bool INDICATOR_frmExponentialMA::accepts(const QStringList& typed)
{
    // Tests whether each helper gave a value, not the value itself, so a factor of 0 passes.
    return indicator_text::wholeNumberTyped(typed.value(0), 2, 32767) && factorTyped(typed.value(1));
}

bool INDICATOR_frmExponentialMA::entriesPass() const { return accepts(entries()); }

QString INDICATOR_frmExponentialMA::refusalMessage() const { return refusal(); }

QString INDICATOR_frmExponentialMA::refusal()
{
    return QStringLiteral("The Duration for an Exponential Moving Average must be a whole number between 2 and 32767 "
                          "(inclusive). The Alpha factor must fall between 0 and 1.");
}

QString INDICATOR_frmExponentialMA::refusalTitle() const { return QStringLiteral("Error"); }

QString INDICATOR_frmExponentialMA::InvokeOptions()
{
    return invoke<INDICATOR_frmExponentialMA>("InvokeOptions", [](const INDICATOR_frmExponentialMA& dialog) {
        const auto duration = *indicator_text::wholeNumberTyped(dialog.box(0)->text(), 2, 32767);
        const auto factor = static_cast<float>(*factorTyped(dialog.box(1)->text()));
        // The wording fixes the word positions: the indicator reads the duration from word 0 and
        // the factor from word 4.
        return QString::number(duration) + QStringLiteral(" days. Alpha factor, ") + indicator_text::floatText(factor);
    });
}

} // namespace vd
