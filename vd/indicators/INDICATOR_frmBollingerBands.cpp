/*
 * Supplies the two boxes of the Bollinger dialog, judges what is typed in them and writes the
 * accepted entries as an options text. The static accepts() holds the rules, and entriesPass()
 * applies it to the current entries, so typed and stored values meet the same limits.
 * InvokeOptions() then reads the boxes again to build the text.
 */
#include "vd/indicators/INDICATOR_frmBollingerBands.h"

#include "vd/chart_items/indicator_text.h"
#include "vd/core/regional_settings.h"

#include <QLineEdit>

namespace vd {

INDICATOR_frmBollingerBands::INDICATOR_frmBollingerBands()
    : OptionsDialog(kFormName, QStringLiteral("Bollinger Bands"),
                    {{"txtDuration", "Duration (days)", "20"},
                     {"txtStandardDeviations", "Standard deviations", "2"}})
{
}

bool INDICATOR_frmBollingerBands::accepts(const QStringList& typed)
{
    return indicator_text::wholeNumberTyped(typed.value(0), 2, 32767) &&
           indicator_text::wholeNumberTyped(typed.value(1), 1, 32767);
}

bool INDICATOR_frmBollingerBands::entriesPass() const { return accepts(entries()); }

QString INDICATOR_frmBollingerBands::refusalMessage() const { return refusal(); }

QString INDICATOR_frmBollingerBands::refusal()
{
    return QStringLiteral("The Duration for Bollinger Bands must be a whole number between 2 and 32767 (inclusive). "
                          "The Standard Deviation must be a whole number.");
}

QString INDICATOR_frmBollingerBands::refusalTitle() const { return QStringLiteral("Error"); }

QString INDICATOR_frmBollingerBands::InvokeOptions()
{
    return invoke<INDICATOR_frmBollingerBands>("InvokeOptions", [](const INDICATOR_frmBollingerBands& dialog) {
        // Both dereferences depend on the entries having passed accepts().
        const auto duration = *indicator_text::wholeNumberTyped(dialog.box(0)->text(), 2, 32767);
        // Read as a plain number, not through wholeNumberTyped, so a fraction that the check
        // tolerates reaches the text unrounded.
        const auto deviations = *RegionalSettings::current().numericValue(dialog.box(1)->text());
        return QString::number(duration) + QStringLiteral(" days. Number of Standard Deviations, ") +
               indicator_text::floatText(static_cast<float>(deviations));
    });
}

} // namespace vd
